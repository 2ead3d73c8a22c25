/*
 * Builds, writes and reads script files. build assembles a "network" element holding the events,
 * the robot's constants and a "node" with the code and, under toolsPlugins, the visual program;
 * write serializes it as UTF-8 through DomWriter and hands the bytes to ScriptFileWriter. read
 * loads a file through XmlInput, and parse keeps only the visual program as the document's root,
 * reporting too large, malformed or program-less input in the ReadResult.
 */
#include "KeshDocument.h"

#include "DomWriter.h"
#include "ProgramEvents.h"
#include "ScriptFileWriter.h"
#include "ScriptProgramReader.h"
#include "XmlInput.h"

#include <QFileInfo>
#include <QTextCodec>
#include <QTextStream>

#include <algorithm>

namespace Velkor::KeshDocument {

QString withSuffix(const QString& path)
{
    // Only the file name is checked, so a dot in a folder name does not count: "my.dir/prog"
    // becomes "my.dir/prog.kesh", while "prog.old" stays as it is.
    return QFileInfo(path).fileName().contains(QLatin1Char('.')) ? path : path + QStringLiteral(".kesh");
}

namespace {

qlonglong constantValue(const QVariant& value)
{
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    // A value that is not an integer is written as 0.
    return ok ? number : 0;
}

// The robot's events, and those the program's code emits when the robot
// does not declare them (or there is no robot).
QVector<tovra::EventDescription> declaredEvents(const std::optional<KeshRobot>& robot)
{
    QVector<tovra::EventDescription> events = robot ? robot->events : QVector<tovra::EventDescription>();
    for (const tovra::EventDescription& emitted : programEvents()) {
        // Matched by name only: a robot event of that name wins even if its size differs.
        const bool declared =
            std::any_of(events.cbegin(), events.cend(),
                        [&](const tovra::EventDescription& e) { return e.name == emitted.name; });
        if (!declared)
            events.append(emitted);
    }
    return events;
}

} // namespace

QDomDocument build(const std::optional<KeshRobot>& robot, const QString& code,
                   const QDomDocument& visualProgram)
{
    QDomDocument document(QStringLiteral("kesh-source"));
    QDomElement root = document.createElement(QStringLiteral("network"));
    document.appendChild(root);

    for (const tovra::EventDescription& event : declaredEvents(robot)) {
        QDomElement element = document.createElement(QStringLiteral("event"));
        element.setAttribute(QStringLiteral("name"), event.name);
        element.setAttribute(QStringLiteral("size"), QString::number(event.size));
        root.appendChild(element);
    }
    QDomElement node = document.createElement(QStringLiteral("node"));
    // Without a robot the node has no name or id attributes and no constants are written.
    if (robot) {
        node.setAttribute(QStringLiteral("name"), robot->name);
        // Written with braces and in lower case, so the same robot always gives the same text.
        node.setAttribute(QStringLiteral("nodeId"), robot->id.toString(QUuid::WithBraces).toLower());
        for (auto it = robot->constants.cbegin(); it != robot->constants.cend(); ++it) {
            QDomElement element = document.createElement(QStringLiteral("constant"));
            element.setAttribute(QStringLiteral("name"), it.key());
            element.setAttribute(QStringLiteral("value"), QString::number(constantValue(it.value().value())));
            // Constants go under the network root, after the events and before the node, which is
            // appended last.
            root.appendChild(element);
        }
    }
    node.appendChild(document.createTextNode(code));
    if (!visualProgram.isNull()) {
        QDomElement tools = document.createElement(QStringLiteral("toolsPlugins"));
        QDomElement holder = document.createElement(QStringLiteral("RovixVisualProgramming"));
        // A deep import copies the whole program into this document.
        holder.appendChild(document.importNode(visualProgram.documentElement(), true));
        tools.appendChild(holder);
        node.appendChild(tools);
    }
    root.appendChild(node);
    return document;
}

bool write(const QString& path, const QDomDocument& document, QString* error)
{
    QByteArray content;
    {
        // Scoped so the stream flushes into content before it is written out.
        QTextStream stream(&content, QIODevice::WriteOnly);
        stream.setCodec(QTextCodec::codecForName("UTF-8"));
        DomWriter::save(stream, document);
    }
    return ScriptFileWriter::write(path, content, error);
}

ReadResult read(const QString& path)
{
    QByteArray content;
    const auto outcome = RovixPivra::XmlInput::readFile(path, &content);
    // Too large is told apart from other read failures; those carry only XmlInput's message, with
    // no line or column.
    if (outcome.kind == RovixPivra::XmlInput::Outcome::TooLarge) {
        ReadResult result;
        result.outcome = ReadResult::TooLarge;
        return result;
    }
    if (!outcome.ok()) {
        ReadResult unreadable;
        unreadable.errorMessage = outcome.message;
        return unreadable;
    }
    return parse(content);
}

ReadResult parse(const QByteArray& content)
{
    ReadResult result;
    // In the encoding the file is written in, found as any XML reader finds
    // it: the same reading, and the same refusals, as pivra-dump's.
    QDomDocument document;
    const auto outcome = RovixPivra::XmlInput::parse(content, &document, &result.columns);
    if (outcome.kind == RovixPivra::XmlInput::Outcome::TooLarge) {
        result.outcome = ReadResult::TooLarge;
        return result;
    }
    if (!outcome.ok()) {
        result.outcome = ReadResult::MalformedXml;
        result.errorMessage = outcome.message;
        result.errorLine = outcome.line;
        result.errorColumn = outcome.column;
        return result;
    }

    QDomElement program = RovixPivra::ScriptProgramReader::visualProgram(document.documentElement());
    if (program.isNull()) {
        result.outcome = ReadResult::NoVisualProgram;
        return result;
    }
    // The program becomes the document's root, the rest of the script
    // dropped: its nodes stay those read from the file, which know their
    // lines and columns for the warnings of the readers (a copy would not).
    program.parentNode().removeChild(program);
    document.replaceChild(program, document.documentElement());
    // The returned document shares its nodes with this one, as QDomDocument copies are references.
    result.visualProgram = document;
    result.outcome = ReadResult::Loaded;
    return result;
}

} // namespace Velkor::KeshDocument
