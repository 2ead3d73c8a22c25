/*
 * Maps UTF-16 offsets to line and column positions, with nextLineAt as the one line-ending rule
 * for every search.
 */
#include "TextPosition.h"

namespace Velkor::RovixPivra {

TextPosition TextPosition::of(const QString& text, int offset)
{
    TextPosition position;
    int lineStart = 0;
    for (int i = 0; i < offset; ++i) {
        const int next = nextLineAt(text, i, offset);
        if (next < 0)
            continue;
        ++position.line;
        lineStart = next;
        // Skips a two-unit CRLF; the loop's ++i then lands on next.
        i = next - 1;
    }
    position.column = charactersIn(text, lineStart, offset - lineStart) + 1;
    return position;
}

int TextPosition::charactersIn(const QString& text, int from, int units)
{
    const int end = qMin(from + units, text.size());
    int characters = 0;
    // A low surrogate at from itself counts as a character, since its pair's high half lies
    // outside.
    for (int i = qMax(from, 0); i < end; ++i) {
        // The low half of a pair belongs to the character its high half
        // started.
        if (!(text.at(i).isLowSurrogate() && i > from && text.at(i - 1).isHighSurrogate()))
            ++characters;
    }
    return characters;
}

int TextPosition::lineStart(const QString& text, int line)
{
    int start = 0;
    int current = 1;
    for (int i = 0; current < line && i < text.size(); ++i) {
        const int next = nextLineAt(text, i, text.size());
        if (next < 0)
            continue;
        ++current;
        start = next;
        i = next - 1;
    }
    return current < line ? text.size() : start;
}

int TextPosition::nextLineAt(const QString& text, int i, int end)
{
    const QChar c = text.at(i);
    if (c == QLatin1Char('\r') && i + 1 < end && text.at(i + 1) == QLatin1Char('\n'))
        return i + 2;
    if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
        return i + 1;
    return -1;
}

} // namespace Velkor::RovixPivra
