#pragma once

#include <QByteArray>
#include <QString>

class QTextCodec;

namespace Velkor::RovixPivra {

// Finds bytes that do not encode a character in the encoding a document is
// read in. Qt's decoders put U+FFFD in their place without a word, drop a
// character cut short at the end, read bytes a code page leaves unassigned
// as control characters, or, for UTF-16 and UTF-32, pass on unpaired
// surrogates and numbers beyond Unicode: a document read so would lose
// those characters for good when saved again.
class InvalidBytes
{
public:
    // Where in `text`, which `codec` decoded from `bytes` starting at byte
    // `start` (past a byte order mark), the first character stands that
    // the bytes do not encode validly, in the encoding named `declared`
    // (empty when none is); -1 when every character is encoded validly.
    // Bytes that end within a character stand at the text's end. A U+FFFD
    // the bytes encode validly is a character like any other.
    static int firstIn(const QByteArray& bytes, int start, const QTextCodec& codec, const QString& text,
                       const QString& declared);
};

} // namespace Velkor::RovixPivra
