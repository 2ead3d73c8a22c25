#include "TextPosition.h"

namespace Velkor::RovixPivra {

TextPosition TextPosition::of(const QString& text, int offset)
{
    TextPosition position;
    int lineStart = 0;
    for (int i = 0; i < offset; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        // A carriage return and the line feed after it end one line.
        if (c == QLatin1Char('\r') && i + 1 < offset && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        ++position.line;
        lineStart = i + 1;
    }
    position.column = offset - lineStart + 1;
    return position;
}

} // namespace Velkor::RovixPivra
