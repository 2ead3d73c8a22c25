#include "utils/Utf8.h"

#include <stdexcept>

namespace Velkor {

std::string WStringToUTF8(const std::wstring& s)
{
    std::string os;
    os.reserve(s.size());
    for (const wchar_t wc : s) {
        // wchar_t is signed here: a negative element is no code point and must
        // not leak out as a stray byte of 0x80 or above.
        const long c = static_cast<long>(wc);
        if (c >= 0 && c <= 0x7F) {
            os += static_cast<char>(c);
        } else if (c >= 0x80 && c <= 0x7FF) {
            os += static_cast<char>(0xC0 | (c >> 6));
            os += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c >= 0x800 && c <= 0xD7FF) {
            os += static_cast<char>(0xE0 | (c >> 12));
            os += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            os += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            os += '?';
        }
    }
    return os;
}

std::wstring UTF8ToWString(const std::string& s)
{
    std::wstring os;
    os.reserve(s.size());
    const size_t n = s.size();
    // Each byte is looked at once as a possible lead byte; the bytes a lead
    // consumes are not checked, and continuation bytes add nothing alone.
    for (size_t i = 0; i < n; ++i) {
        const unsigned b = static_cast<unsigned char>(s[i]);
        if (b <= 0x7F) {
            os += static_cast<wchar_t>(b);
        } else if (b <= 0xBF) {
            continue;
        } else if (b <= 0xDF) {
            if (n - i < 2)
                throw std::runtime_error("Invalid UTF8 string");
            const unsigned b1 = static_cast<unsigned char>(s[i + 1]);
            os += static_cast<wchar_t>(((b & 0x1F) << 6) | (b1 & 0x3F));
        } else if (b <= 0xEF) {
            if (n - i < 3)
                throw std::runtime_error("Invalid UTF8 string");
            const unsigned b1 = static_cast<unsigned char>(s[i + 1]);
            const unsigned b2 = static_cast<unsigned char>(s[i + 2]);
            os += static_cast<wchar_t>(((b & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F));
        } else if (b <= 0xF7) {
            os += L'?';
        }
    }
    return os;
}

} // namespace Velkor
