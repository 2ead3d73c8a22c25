#include "DomColumns.h"

#include "TextPosition.h"

#include <algorithm>

namespace Velkor::RovixPivra {

DomColumns::DomColumns(const QString& text)
{
    // Read once, unit by unit: a file may hold millions of them.
    const QChar* units = text.constData();
    const int size = text.size();
    int line = 1;
    int lineStart = 0;
    for (int i = 0; i < size; ++i) {
        const ushort unit = units[i].unicode();
        if (unit == '\n' || unit == '\r') {
            ++line;
            lineStart = TextPosition::nextLineAt(text, i, size);
            i = lineStart - 1;
        } else if (QChar::isHighSurrogate(unit) && i + 1 < size && units[i + 1].isLowSurrogate()) {
            wide.append({line, i - lineStart + 1});
            ++i;
        }
    }
}

int DomColumns::characterColumn(int line, int column) const
{
    const auto before = [](const Place& a, const Place& b) {
        return a.line < b.line || (a.line == b.line && a.column < b.column);
    };
    // The characters of two units that end before the column, on its line.
    const auto first = std::lower_bound(wide.cbegin(), wide.cend(), Place{line, 0}, before);
    const auto end = std::lower_bound(first, wide.cend(), Place{line, column - 1}, before);
    return column - int(end - first);
}

} // namespace Velkor::RovixPivra
