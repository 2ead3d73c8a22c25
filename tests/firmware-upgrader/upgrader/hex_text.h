#pragma once

// Builds Intel HEX text for tests: records with correct checksums, and whole
// images written as 16-byte data records behind extended linear addresses.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace hex_text {

inline std::string record(std::uint8_t type, std::uint16_t address, const std::vector<std::uint8_t>& data)
{
    char buffer[16];
    std::string line = ":";
    unsigned sum = data.size() + (address >> 8) + (address & 0xFF) + type;
    std::snprintf(buffer, sizeof buffer, "%02X%04X%02X", unsigned(data.size()), unsigned(address),
                  unsigned(type));
    line += buffer;
    for (auto byte : data) {
        std::snprintf(buffer, sizeof buffer, "%02X", unsigned(byte));
        line += buffer;
        sum += byte;
    }
    std::snprintf(buffer, sizeof buffer, "%02X\n", unsigned(-sum & 0xFF));
    return line + buffer;
}

inline std::string data(std::uint16_t address, const std::vector<std::uint8_t>& bytes)
{
    return record(0, address, bytes);
}

inline std::string linear_base(std::uint16_t upper)
{
    return record(4, 0, {std::uint8_t(upper >> 8), std::uint8_t(upper)});
}

inline std::string end_of_file()
{
    return ":00000001FF\n";
}

// The image's bytes from `start` on, as 16-byte records in address order.
inline std::string image(std::uint32_t start, const std::vector<std::uint8_t>& bytes)
{
    std::string text;
    std::uint32_t upper = 0xFFFFFFFF;
    for (std::size_t i = 0; i < bytes.size(); i += 16) {
        const std::uint32_t address = start + std::uint32_t(i);
        if (address >> 16 != upper) {
            upper = address >> 16;
            text += linear_base(std::uint16_t(upper));
        }
        const std::size_t n = std::min<std::size_t>(16, bytes.size() - i);
        // Never let one record run over a 64 KiB boundary of its base.
        const std::size_t room = 0x10000 - (address & 0xFFFF);
        const std::size_t take = std::min(n, room);
        text += data(std::uint16_t(address), {bytes.begin() + i, bytes.begin() + i + take});
        if (take < n) {
            upper = (address + take) >> 16;
            text += linear_base(std::uint16_t(upper));
            text += data(0, {bytes.begin() + i + take, bytes.begin() + i + n});
        }
    }
    return text + end_of_file();
}

// Every byte value in turn, `size` bytes long.
inline std::vector<std::uint8_t> every_byte_value(std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = std::uint8_t(i * 7 + (i >> 8));
    return bytes;
}

} // namespace hex_text
