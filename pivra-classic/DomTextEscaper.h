#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class QTextCodec;

namespace Velkor {

// Escapes the text of a DOM node or the value of an attribute exactly as
// Qt's DOM writes it to a stream with `codec` (characters the codec cannot
// encode become character references), in time linear in its length: Qt
// replaces each escaped character in place, which costs the square of their
// number in a long text such as a program's code.
class DomTextEscaper
{
public:
    enum class Kind
    {
        TextInElement, // quotes kept, carriage returns escaped
        Text,          // a text node outside an element: quotes escaped too
        AttributeValue // quotes, tabs and line ends escaped
    };

    explicit DomTextEscaper(const QTextCodec* codec);

    QString escaped(const QString& value, Kind kind);

private:
    bool canEncode(QChar character);

    const QTextCodec* m_codec;
    // Per UTF-16 unit: 0 not asked yet, 1 encodable, 2 not. The codec is
    // asked once per unit with a fresh state, as Qt does for each character.
    std::vector<std::uint8_t> m_encodable;
};

} // namespace Velkor
