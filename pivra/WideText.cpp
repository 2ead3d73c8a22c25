#include "WideText.h"

namespace Velkor::RovixPivra {

namespace {

constexpr char32_t byteOrderMark = 0xFEFF;
constexpr char32_t lastOfBasicPlane = 0xFFFF;

} // namespace

QString fromWideText(const std::wstring& text)
{
    // Qt decodes UTF-32 one character at a time and drops a leading byte
    // order mark; a whole program's code goes through here at every edit.
    if constexpr (sizeof(wchar_t) == sizeof(char16_t)) {
        return QString::fromStdWString(text);
    } else {
        if (!text.empty() && char32_t(text.front()) == byteOrderMark)
            return QString::fromStdWString(text);
        QString result(int(text.size()), Qt::Uninitialized);
        QChar* out = result.data();
        for (const wchar_t c : text) {
            if (char32_t(c) > lastOfBasicPlane)
                return QString::fromStdWString(text);
            *out++ = QChar(char16_t(c));
        }
        return result;
    }
}

} // namespace Velkor::RovixPivra
