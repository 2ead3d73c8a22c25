#pragma once

#include <QString>

namespace Velkor::RovixPivra {

// Where a character stands in a text, counted as the XML readers count: a
// line ends at a line feed, a carriage return, or the two together; lines
// and columns start at 1. A column counts characters: one beyond U+FFFF,
// which takes two UTF-16 units in the text, counts once.
struct TextPosition
{
    int line = 1;
    int column = 1;

    // The position of the character at `offset` (in UTF-16 units) in `text`.
    static TextPosition of(const QString& text, int offset);
    // How many characters the `units` UTF-16 units of `text` from `from` on
    // hold: Qt's readers count their columns in units.
    static int charactersIn(const QString& text, int from, int units);
    // Where in `text` line `line` starts, or the text's size when it has
    // fewer lines.
    static int lineStart(const QString& text, int line);
    // Where the line that the character at `i` of `text` ends (a line
    // feed or a carriage return) is followed by the next one, reading up to
    // `end`; -1 when that character ends no line. A carriage return and the
    // line feed after it end one line.
    static int nextLineAt(const QString& text, int i, int end);
};

} // namespace Velkor::RovixPivra
