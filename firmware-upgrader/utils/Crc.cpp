/*
 * Computes CRC-16/XMODEM sums one byte at a time, for 16-bit values and for wide text through its
 * UTF-8 bytes.
 */
#include "utils/Crc.h"

#include "utils/Utf8.h"

namespace Velkor {

namespace {

uint16_t crcXModemByte(uint16_t crc, uint8_t byte)
{
    // The byte enters the high half; each of the 8 shifts XORs in 0x1021 when the top bit falls
    // out.
    crc ^= static_cast<uint16_t>(byte << 8);
    for (int bit = 0; bit < 8; ++bit)
        crc = (crc & 0x8000) ? static_cast<uint16_t>((crc << 1) ^ 0x1021) : static_cast<uint16_t>(crc << 1);
    return crc;
}

} // namespace

uint16_t crcXModem(uint16_t crc, uint16_t value)
{
    crc = crcXModemByte(crc, static_cast<uint8_t>(value & 0xFF));
    return crcXModemByte(crc, static_cast<uint8_t>(value >> 8));
}

uint16_t crcXModem(uint16_t crc, const std::wstring& name)
{
    std::string bytes = WStringToUTF8(name);
    if (bytes.size() % 2 != 0)
        bytes += '\0';
    for (const char byte : bytes)
        crc = crcXModemByte(crc, static_cast<uint8_t>(byte));
    return crc;
}

} // namespace Velkor
