#pragma once

#include <cstdint>
#include <string>

namespace Velkor {

// CRC-16/XMODEM (polynomial 0x1021, no reflection, no final XOR), continued
// from crc over the value's low byte, then its high byte.
uint16_t crcXModem(uint16_t crc, uint16_t value);

// The same over the UTF-8 bytes of the text, padded with one zero byte to an
// even count.
uint16_t crcXModem(uint16_t crc, const std::wstring& name);

} // namespace Velkor
