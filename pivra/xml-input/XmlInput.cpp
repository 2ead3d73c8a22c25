#include "XmlInput.h"

#include "DomColumns.h"
#include "MarkupScan.h"
#include "TextPosition.h"
#include "XmlEncoding.h"

#include <QCoreApplication>
#include <QFile>
#include <QXmlStreamReader>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace Velkor::RovixPivra {

namespace {

using Outcome = XmlInput::Outcome;

Outcome malformed(const QString& message, qint64 line, qint64 column)
{
    return {Outcome::Malformed, message, int(line), int(column)};
}

Outcome unreadable(const QString& message)
{
    return {Outcome::Unreadable, message, 0, 0};
}

// Why a file that is not a regular one is not read.
QString notRegularFileText(const struct stat& status)
{
    if (S_ISDIR(status.st_mode))
        return QCoreApplication::translate("XmlInput", "it is a folder");
    return QCoreApplication::translate("XmlInput", "it is not a regular file");
}

Outcome tooLarge()
{
    return {Outcome::TooLarge, XmlInput::sizeLimitText(), 0, 0};
}

// Refused where the stream reader stands in `input`: it counts its column
// in UTF-16 units.
Outcome malformedAt(const QString& message, const QXmlStreamReader& reader, const QString& input)
{
    const qint64 units = reader.columnNumber();
    return malformed(message, reader.lineNumber(),
                     TextPosition::charactersIn(input, int(reader.characterOffset() - units), int(units)));
}

// Walks the whole input without building anything, so that the DOM parser
// only ever sees documents within bounds.
Outcome check(const QString& input)
{
    QXmlStreamReader reader(input);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > XmlInput::kMaxDepth)
                return malformedAt(
                    QCoreApplication::translate("XmlInput", "elements nested deeper than %1 levels")
                        .arg(XmlInput::kMaxDepth),
                    reader, input);
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        return malformedAt(reader.errorString(), reader, input);
    return {};
}

QString messageFor(MarkupScan::Finding finding)
{
    switch (finding) {
    case MarkupScan::Finding::CrowdedElement:
        return QCoreApplication::translate("XmlInput", "an element with more than %1 attributes")
            .arg(XmlInput::kMaxAttributes);
    case MarkupScan::Finding::EntityDeclaration:
        return QCoreApplication::translate("XmlInput", "entity definitions are not accepted");
    case MarkupScan::Finding::AttributeListDeclaration:
        return QCoreApplication::translate("XmlInput", "attribute declarations are not accepted");
    case MarkupScan::Finding::DeepContentModel:
        return QCoreApplication::translate("XmlInput", "an element declaration nested deeper than %1 levels")
            .arg(XmlInput::kMaxDepth);
    case MarkupScan::Finding::Nothing:
        break;
    }
    return {};
}

Outcome build(const QString& input, QDomDocument* document)
{
    const MarkupScan::Result found =
        MarkupScan::firstBeyond(input, XmlInput::kMaxAttributes, XmlInput::kMaxDepth);
    if (found.finding != MarkupScan::Finding::Nothing) {
        const TextPosition position = TextPosition::of(input, found.offset);
        return malformed(messageFor(found.finding), position.line, position.column);
    }
    Outcome outcome = check(input);
    if (!outcome.ok())
        return outcome;
    if (!document->setContent(input, false, &outcome.message, &outcome.line, &outcome.column)) {
        outcome.kind = Outcome::Malformed;
        // The DOM parser counts its columns from 1, in UTF-16 units.
        if (outcome.column > 0)
            outcome.column = TextPosition::charactersIn(input, TextPosition::lineStart(input, outcome.line),
                                                        outcome.column - 1) +
                             1;
    }
    return outcome;
}

} // namespace

Outcome XmlInput::readFile(const QString& path, QByteArray* content)
{
    // Only regular files are read: opening a named pipe waits for a writer,
    // and a device may never end, or act on being opened. The path is
    // checked before it is opened, and what was opened is checked again, as
    // a pipe may have taken the file's place in between: hence opened
    // without waiting, which changes nothing for a regular file.
    const QByteArray name = QFile::encodeName(path);
    struct stat status = {};
    if (::stat(name.constData(), &status) == 0 && !S_ISREG(status.st_mode))
        return unreadable(notRegularFileText(status));
    const int descriptor = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return unreadable(qt_error_string(errno));
    QFile file;
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return unreadable(file.errorString());
    }
    if (::fstat(descriptor, &status) != 0)
        return unreadable(qt_error_string(errno));
    if (!S_ISREG(status.st_mode))
        return unreadable(notRegularFileText(status));
    if (file.size() > kMaxBytes)
        return tooLarge();
    // A file of /proc reports no size: read one byte past the limit.
    *content = file.read(kMaxBytes + 1);
    if (content->size() > kMaxBytes) {
        content->clear();
        return tooLarge();
    }
    return {};
}

Outcome XmlInput::parse(const QByteArray& content, QDomDocument* document, DomColumns* columns)
{
    if (content.size() > kMaxBytes)
        return tooLarge();
    // Decoded here, so that every pass reads the same characters.
    const XmlEncoding::Decoded decoded = XmlEncoding::decode(content);
    if (!decoded.error.isEmpty())
        return malformed(decoded.error, decoded.line, decoded.column);
    const Outcome outcome = build(decoded.text, document);
    if (outcome.ok() && columns)
        *columns = DomColumns(decoded.text);
    return outcome;
}

QString XmlInput::sizeLimitText()
{
    return QCoreApplication::translate("XmlInput", "larger than %1 MiB").arg(kMaxBytes / (1024 * 1024));
}

} // namespace Velkor::RovixPivra
