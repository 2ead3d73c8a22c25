#pragma once

#include <array>
#include <cstdint>
#include <iomanip>
#include <ostream>

namespace Velkor {

// Each byte as two lower-case hexadecimal digits and a space; leaves the
// stream in decimal with fill " " as every dump expects.
template <size_t N> void dumpHexBytes(std::wostream& stream, const std::array<uint8_t, N>& bytes)
{
    for (const uint8_t byte : bytes)
        stream << std::hex << std::setfill(L'0') << std::setw(2) << unsigned(byte) << L" ";
    stream << std::dec << std::setfill(L' ');
}

} // namespace Velkor
