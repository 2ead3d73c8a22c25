#pragma once

#include <QByteArray>
#include <QString>

class QTextCodec;

namespace Velkor::RovixPivra {

// Bytes that a code page leaves unassigned but that Qt's codec for it reads
// all the same, as C1 control or private-use characters, or as a character
// the code page does not have: a file that holds one is not written in the
// code page it declares, and saved again it would keep a character that was
// never in it.
class UnassignedBytes
{
public:
    // Where in the text that `codec` decoded from `bytes`, starting at byte
    // `start`, the first such byte of the code page that the name `declared`
    // stands for stands, counted in UTF-16 units; -1 when there is none.
    // Some names share Qt's codec but not the bytes they assign. In a code
    // page of several bytes per character, only a byte that stands alone is
    // such a byte, not one that ends a character; where the characters read
    // do not follow the code page's lead bytes, Qt read U+FFFD before.
    static int firstIn(const QByteArray& bytes, int start, const QTextCodec& codec, const QString& declared);
};

} // namespace Velkor::RovixPivra
