#pragma once

namespace Velkor::RovixPivra::encoding_numbers {

// The numbers Qt knows the encodings read here by (their IANA MIBenum).
constexpr int latin1Mib = 4;
constexpr int utf8Mib = 106;
constexpr int utf7Mib = 1012;
constexpr int utf16BigEndianMib = 1013;
constexpr int utf16LittleEndianMib = 1014;
constexpr int utf16Mib = 1015;
constexpr int utf32Mib = 1017;
constexpr int utf32BigEndianMib = 1018;
constexpr int utf32LittleEndianMib = 1019;

} // namespace Velkor::RovixPivra::encoding_numbers
