#include "XmlEncoding.h"

#include "EncodingNumbers.h"
#include "InvalidBytes.h"
#include "TextPosition.h"

#include <QCoreApplication>
#include <QTextCodec>

namespace Velkor::RovixPivra {

namespace {

using namespace encoding_numbers;

// How characters are written, as the first bytes tell.
struct Form
{
    // The encoding that reads the bytes as they start, a byte order mark
    // included.
    int mib = utf8Mib;
    // In UTF-16 and UTF-32, the two encodings a declaration may name: the
    // form's own (which reads a byte order mark) and the one of its byte
    // order. Both 0 for one byte per ASCII character, which may be any
    // encoding that reads the declaration unchanged.
    int generalMib = 0;
    int orderedMib = 0;
};

Form formOf(const QByteArray& bytes)
{
    const auto startsWith = [&bytes](const char* pattern, int size) {
        return bytes.startsWith(QByteArray::fromRawData(pattern, size));
    };
    if (startsWith("\x00\x00\xfe\xff", 4))
        return {utf32Mib, utf32Mib, utf32BigEndianMib};
    if (startsWith("\xff\xfe\x00\x00", 4))
        return {utf32Mib, utf32Mib, utf32LittleEndianMib};
    if (startsWith("\xfe\xff", 2))
        return {utf16Mib, utf16Mib, utf16BigEndianMib};
    if (startsWith("\xff\xfe", 2))
        return {utf16Mib, utf16Mib, utf16LittleEndianMib};
    if (startsWith("\x00\x00\x00<", 4))
        return {utf32BigEndianMib, utf32Mib, utf32BigEndianMib};
    if (startsWith("<\x00\x00\x00", 4))
        return {utf32LittleEndianMib, utf32Mib, utf32LittleEndianMib};
    if (startsWith("\x00<", 2))
        return {utf16BigEndianMib, utf16Mib, utf16BigEndianMib};
    if (startsWith("<\x00", 2))
        return {utf16LittleEndianMib, utf16Mib, utf16LittleEndianMib};
    // UTF-8, with or without its byte order mark, or an encoding declared.
    return {};
}

struct Declared
{
    QString name;
    // Where the name starts in the declaration's text.
    int offset = -1;
};

// Reads the encoding an XML declaration names, in the grammar's order:
// "<?xml", the version, then the encoding. The readers judge the rest.
class Declaration
{
public:
    explicit Declaration(const QString& text) : text(text) {}

    Declared encoding()
    {
        if (!(literal("<?xml") && spaces() && literal("version") && equals() && quoted() && spaces() &&
              literal("encoding") && equals() && i < text.size()))
            return {};
        const QChar quote = text.at(i++);
        if (quote != QLatin1Char('"') && quote != QLatin1Char('\''))
            return {};
        const int start = i;
        while (i < text.size() && isNameCharacter(text.at(i), i == start))
            ++i;
        if (i == start || i >= text.size() || text.at(i) != quote)
            return {};
        return {text.mid(start, i - start), start};
    }

private:
    // An encoding name is a letter, then letters, digits, ".", "_" or "-".
    static bool isNameCharacter(QChar c, bool first)
    {
        const char ascii = c.toLatin1();
        if ((ascii >= 'a' && ascii <= 'z') || (ascii >= 'A' && ascii <= 'Z'))
            return true;
        return !first && ((ascii >= '0' && ascii <= '9') || ascii == '.' || ascii == '_' || ascii == '-');
    }

    bool literal(const char* word)
    {
        const QLatin1String expected(word);
        if (!text.midRef(i).startsWith(expected))
            return false;
        i += expected.size();
        return true;
    }

    bool spaces()
    {
        const int start = i;
        while (i < text.size() && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t') ||
                                   text.at(i) == QLatin1Char('\r') || text.at(i) == QLatin1Char('\n')))
            ++i;
        return i > start;
    }

    bool equals()
    {
        spaces();
        if (!literal("="))
            return false;
        spaces();
        return true;
    }

    bool quoted()
    {
        if (i >= text.size() || (text.at(i) != QLatin1Char('"') && text.at(i) != QLatin1Char('\'')))
            return false;
        const int end = text.indexOf(text.at(i), i + 1);
        if (end < 0)
            return false;
        i = end + 1;
        return true;
    }

    const QString& text;
    int i = 0;
};

XmlEncoding::Decoded refused(const QString& message, const QString& declaration, int offset)
{
    const TextPosition position = TextPosition::of(declaration, offset);
    return {QString(), message, position.line, position.column};
}

XmlEncoding::Decoded unsupported(const Declared& declared, const QString& declaration)
{
    return refused(QCoreApplication::translate("XmlInput", "encoding %1 is not supported").arg(declared.name),
                   declaration, declared.offset);
}

XmlEncoding::Decoded mismatched(const Declared& declared, const QString& declaration)
{
    return refused(QCoreApplication::translate("XmlInput", "declares encoding %1 but is not written in it")
                       .arg(declared.name),
                   declaration, declared.offset);
}

// The text `codec` decoded from `bytes`, the first `start` of them a byte
// order mark, unless some bytes encode no character in the encoding
// `declared` names (none when empty): XML makes that an error where a
// decoder would read U+FFFD or worse, and the file saved again would lose
// the characters for good. Refused where the first such bytes stand in the
// text, naming the encoding as the file does.
XmlEncoding::Decoded checked(const QByteArray& bytes, int start, const QTextCodec& codec, QString text,
                             const QString& declared)
{
    const int invalid = InvalidBytes::firstIn(bytes, start, codec, text, declared);
    if (invalid >= 0)
        return refused(QCoreApplication::translate("XmlInput", "bytes not valid in encoding %1")
                           .arg(declared.isEmpty() ? QString::fromLatin1(codec.name()) : declared),
                       text, invalid);
    return {std::move(text), QString(), 0, 0};
}

// UTF-16 or UTF-32: the bytes tell the encoding; a declaration may only
// name it.
XmlEncoding::Decoded decodeWide(const QByteArray& bytes, const Form& form)
{
    const QTextCodec* formCodec = QTextCodec::codecForMib(form.mib);
    const QString text = formCodec->toUnicode(bytes);
    const Declared declared = Declaration(text).encoding();
    if (!declared.name.isEmpty()) {
        const QTextCodec* codec = QTextCodec::codecForName(declared.name.toLatin1());
        if (!codec)
            return unsupported(declared, text);
        if (codec->mibEnum() != form.generalMib && codec->mibEnum() != form.orderedMib)
            return mismatched(declared, text);
    }
    // Only the forms of their own read a byte order mark.
    const int byteOrderMark = form.mib == utf32Mib ? 4 : form.mib == utf16Mib ? 2 : 0;
    return checked(bytes, byteOrderMark, *formCodec, text, declared.name);
}

// Whether `codec` reads the ASCII characters that start `declaration`,
// up to its first other byte, as they are from `head`, the file's bytes up
// to the declaration's end. A byte beyond ASCII is no part of a
// well-formed declaration: the check of the bytes or the readers refuse it
// where it stands.
bool readsDeclaration(const QTextCodec& codec, const QByteArray& head, const QString& declaration)
{
    int ascii = 0;
    while (ascii < declaration.size() && declaration.at(ascii).unicode() < 0x80)
        ++ascii;
    return codec.toUnicode(head).left(ascii) == declaration.left(ascii);
}

// One byte per ASCII character: the declaration, read as such, names the
// encoding, which must read the declaration unchanged.
XmlEncoding::Decoded decodeNarrow(const QByteArray& bytes)
{
    const QByteArray byteOrderMark("\xef\xbb\xbf");
    const int start = bytes.startsWith(byteOrderMark) ? byteOrderMark.size() : 0;
    const int end = bytes.mid(start, 5) == "<?xml" ? bytes.indexOf("?>", start) : -1;
    const QString declaration = end < 0 ? QString() : QString::fromLatin1(bytes.mid(start, end + 2 - start));
    const Declared declared = Declaration(declaration).encoding();
    const QTextCodec* codec = declared.name.isEmpty() ? QTextCodec::codecForMib(utf8Mib)
                                                      : QTextCodec::codecForName(declared.name.toLatin1());
    if (!codec)
        return unsupported(declared, declaration);
    if (!declared.name.isEmpty() && !readsDeclaration(*codec, bytes.left(end + 2), declaration))
        return mismatched(declared, declaration);
    return checked(bytes, start, *codec, codec->toUnicode(bytes), declared.name);
}

} // namespace

XmlEncoding::Decoded XmlEncoding::decode(const QByteArray& bytes)
{
    const Form form = formOf(bytes);
    return form.generalMib ? decodeWide(bytes, form) : decodeNarrow(bytes);
}

} // namespace Velkor::RovixPivra
