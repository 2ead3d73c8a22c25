#pragma once

#include <QByteArray>
#include <QString>

namespace Velkor::RovixPivra {

// Turns the bytes of an XML document into its characters as XML readers do:
// the first bytes tell how characters are written (a byte order mark, or
// "<" in UTF-32 or UTF-16 of either byte order; otherwise one byte per
// ASCII character, UTF-8 unless declared otherwise), then the XML
// declaration, however long, may name the encoding within that form. Bytes
// that encode no character in the encoding read are refused, as XML makes
// them an error (InvalidBytes).
class XmlEncoding
{
public:
    struct Decoded
    {
        // The characters, without the byte order mark.
        QString text;
        // Why the bytes cannot be read, at `line`:`column` of the
        // declaration or, for bytes not valid in the encoding, of the first
        // of them in the text; empty when they were decoded.
        QString error;
        int line = 0;
        int column = 0;
    };

    static Decoded decode(const QByteArray& bytes);
};

} // namespace Velkor::RovixPivra
