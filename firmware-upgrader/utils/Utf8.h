#pragma once

#include <string>

namespace Velkor {

// Wide strings hold one code point per element. Only the Basic Multilingual
// Plane below the surrogates travels: anything else becomes "?".
std::string WStringToUTF8(const std::wstring& s);

// Throws std::runtime_error("Invalid UTF8 string") when a two- or three-byte
// sequence is cut short by the end of the input.
std::wstring UTF8ToWString(const std::string& s);

} // namespace Velkor
