/*
 * Escapes text for XML output in one pass: escaped walks the string, keeps a run of characters to
 * copy as they are, and at each character that needs another form flushes the run and appends an
 * entity or character reference. canEncode keeps the codec's answer per UTF-16 unit in a
 * 65536-entry table, so the codec is asked at most once per unit for the escaper's lifetime.
 */
#include "DomTextEscaper.h"

#include <QTextCodec>

namespace Velkor {

namespace {

QString characterReference(QChar character)
{
    // Hexadecimal reference: a carriage return becomes "&#xd;".
    return QLatin1String("&#x") + QString::number(character.unicode(), 16) + QLatin1Char(';');
}

} // namespace

DomTextEscaper::DomTextEscaper(const QTextCodec* codec) : m_codec(codec), m_encodable(0x10000, 0) {}

bool DomTextEscaper::canEncode(QChar character)
{
    std::uint8_t& known = m_encodable[character.unicode()];
    if (known == 0)
        known = m_codec->canEncode(character) ? 1 : 2;
    return known == 1;
}

QString DomTextEscaper::escaped(const QString& value, Kind kind)
{
    const bool quotes = kind != Kind::TextInElement;
    const bool attribute = kind == Kind::AttributeValue;
    QString out;
    out.reserve(value.size());
    const QChar* const characters = value.constData();
    int runStart = 0;
    // Ends the run of characters written as they are before `end`.
    const auto flush = [&](int end) {
        out.append(characters + runStart, end - runStart);
        // Skips the character at `end`, which the caller writes in its own form; the '>' case sets
        // runStart back when it keeps the character.
        runStart = end + 1;
    };
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = characters[i];
        switch (c.unicode()) {
        case '<':
            flush(i);
            out += QLatin1String("&lt;");
            continue;
        case '&':
            flush(i);
            out += QLatin1String("&amp;");
            continue;
        case '"':
            if (quotes) {
                flush(i);
                out += QLatin1String("&quot;");
                continue;
            }
            break;
        case '>':
            // Only where it would end "]]>", as it has been written so far.
            flush(i);
            // Checked after the flush, so a "]]" that came from the run is seen too: "a]]>" gives
            // "a]]&gt;", while "a>" keeps its '>'.
            if (out.endsWith(QLatin1String("]]"))) {
                out += QLatin1String("&gt;");
                continue;
            }
            runStart = i;
            break;
        case '\t':
        case '\n':
            if (attribute) {
                flush(i);
                out += characterReference(c);
                continue;
            }
            break;
        case '\r':
            flush(i);
            out += characterReference(c);
            continue;
        default:
            break;
        }
        if (!canEncode(c)) {
            flush(i);
            out += characterReference(c);
        }
    }
    flush(value.size());
    return out;
}

} // namespace Velkor
