#include "XmlInput.h"

#include "AttributeCount.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTextCodec>
#include <QXmlStreamReader>

namespace Velkor::RovixPivra {

namespace {

using Outcome = XmlInput::Outcome;

constexpr int utf8Mib = 106;

Outcome malformed(const QString& message, qint64 line, qint64 column)
{
    return {Outcome::Malformed, message, int(line), int(column)};
}

Outcome tooLarge()
{
    return {Outcome::TooLarge, XmlInput::sizeLimitText(), 0, 0};
}

// Walks the whole input without building anything, so that the DOM parser
// only ever sees documents within bounds.
Outcome check(QXmlStreamReader& reader)
{
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > XmlInput::kMaxDepth)
                return malformed(
                    QCoreApplication::translate("XmlInput", "elements nested deeper than %1 levels")
                        .arg(XmlInput::kMaxDepth),
                    reader.lineNumber(), reader.columnNumber());
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::DTD:
            // Our documents never define entities; expanding them is what
            // lets a small file stand for gigabytes.
            if (!reader.entityDeclarations().isEmpty() || reader.text().contains(QLatin1String("<!ENTITY")))
                return malformed(
                    QCoreApplication::translate("XmlInput", "entity definitions are not accepted"),
                    reader.lineNumber(), reader.columnNumber());
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        return malformed(reader.errorString(), reader.lineNumber(), reader.columnNumber());
    return {};
}

// Where in `text` the character at `offset` is, as the readers count.
Outcome malformedAt(const QString& message, const QString& text, int offset)
{
    const QStringRef before = text.leftRef(offset);
    const int line = before.count(QLatin1Char('\n')) + 1;
    return malformed(message, line, offset - before.lastIndexOf(QLatin1Char('\n')));
}

Outcome build(const QString& input, QDomDocument* document)
{
    const int crowded = AttributeCount::firstElementOver(input, XmlInput::kMaxAttributes);
    if (crowded >= 0)
        return malformedAt(QCoreApplication::translate("XmlInput", "an element with more than %1 attributes")
                               .arg(XmlInput::kMaxAttributes),
                           input, crowded);
    QXmlStreamReader reader(input);
    Outcome outcome = check(reader);
    if (!outcome.ok())
        return outcome;
    if (!document->setContent(input, false, &outcome.message, &outcome.line, &outcome.column))
        outcome.kind = Outcome::Malformed;
    return outcome;
}

// The encoding named by the XML declaration that starts `content`, if any.
QString declaredEncoding(const QByteArray& content)
{
    static const QRegularExpression declaration(
        QStringLiteral("^<\\?xml\\s[^>]*?\\bencoding\\s*=\\s*([\"'])([A-Za-z][A-Za-z0-9._-]*)\\1"));
    return declaration.match(QString::fromLatin1(content.left(256))).captured(2);
}

} // namespace

Outcome XmlInput::readFile(const QString& path, QByteArray* content)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {Outcome::Unreadable, file.errorString(), 0, 0};
    if (file.size() > kMaxBytes)
        return tooLarge();
    // A device or pipe reports no size: read one byte past the limit.
    *content = file.read(kMaxBytes + 1);
    if (content->size() > kMaxBytes) {
        content->clear();
        return tooLarge();
    }
    return {};
}

Outcome XmlInput::parseUtf8(const QByteArray& content, QDomDocument* document)
{
    if (content.size() > kMaxBytes)
        return tooLarge();
    return build(QString::fromUtf8(content), document);
}

Outcome XmlInput::parse(const QByteArray& content, QDomDocument* document)
{
    if (content.size() > kMaxBytes)
        return tooLarge();
    // Decoded here, so that every pass reads the same characters.
    QTextCodec* codec = QTextCodec::codecForUtfText(content, nullptr);
    if (!codec) {
        const QString encoding = declaredEncoding(content);
        codec = encoding.isEmpty() ? QTextCodec::codecForMib(utf8Mib)
                                   : QTextCodec::codecForName(encoding.toLatin1());
        if (!codec)
            return malformed(
                QCoreApplication::translate("XmlInput", "encoding %1 is not supported").arg(encoding), 1, 1);
    }
    return build(codec->toUnicode(content), document);
}

QString XmlInput::sizeLimitText()
{
    return QCoreApplication::translate("XmlInput", "larger than %1 MiB").arg(kMaxBytes / (1024 * 1024));
}

} // namespace Velkor::RovixPivra
