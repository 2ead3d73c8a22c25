#pragma once

#include <QByteArray>
#include <QString>

class QTextCodec;

namespace Velkor::RovixPivra {

// Bytes that a single-byte code page leaves unassigned but that Qt's codec
// for it reads all the same, as C1 control or private-use characters: a
// file that holds one is not written in the code page it declares, and
// saved again it would keep a character that was never in it.
class UnassignedBytes
{
public:
    // Those of the code page that the name `declared` stands for, read with
    // `codec`: some names share Qt's codec but not the bytes they assign.
    // Empty when Qt reads no byte the code page leaves unassigned.
    static QByteArray of(const QTextCodec& codec, const QString& declared);
};

} // namespace Velkor::RovixPivra
