#pragma once

#include <QString>

namespace Velkor::RovixPivra {

// Where a character stands in a text, counted as the XML readers count: a
// line ends at a line feed, a carriage return, or the two together; lines
// and columns start at 1.
struct TextPosition
{
    int line = 1;
    int column = 1;

    // The position of the character at `offset` in `text`.
    static TextPosition of(const QString& text, int offset);
};

} // namespace Velkor::RovixPivra
