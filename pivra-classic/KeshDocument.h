#pragma once

#include "DomColumns.h"
#include "EventDescription.h"
#include "RovixVariable.h"

#include <QDomDocument>
#include <QString>
#include <QUuid>
#include <QVector>
#include <optional>

namespace Velkor {

// The robot a script is saved for: its identity and its group's events and
// shared constants.
struct KeshRobot
{
    QString name;
    QUuid id;
    QVector<tovra::EventDescription> events;
    tovra::VariableMap constants;
};

// A Kesh script file: the generated code and the visual program, wrapped in a
// "kesh-source" document with the robot's events and constants.
namespace KeshDocument {

// Appends ".kesh" to a path whose file name has no dot; dots in folder
// names do not count.
QString withSuffix(const QString& path);

// The events of the robot's group come first; the events the code emits
// (programEvents) are declared too when the group does not, or without a
// robot.
QDomDocument build(const std::optional<KeshRobot>& robot, const QString& code,
                   const QDomDocument& visualProgram);

// Writes the document as UTF-8 whatever the locale, the same document always
// as the same bytes, through ScriptFileWriter: replaced whole where the
// folder allows it, else written in place. `error` gets the reason of a
// failure.
bool write(const QString& path, const QDomDocument& document, QString* error);

struct ReadResult
{
    enum Outcome
    {
        // Not a file that can be read (a folder, a socket, no permission):
        // errorMessage says why.
        Unreadable,
        // Larger than the largest script file read (XmlInput::kMaxBytes).
        TooLarge,
        // Not well-formed, beyond a bound of XmlInput, in an encoding
        // unknown or other than the one declared, or with bytes that are no
        // character in its encoding: the message says which, at the line
        // and column given.
        MalformedXml,
        NoVisualProgram,
        Loaded
    };
    Outcome outcome = Unreadable;
    // Why an unreadable file could not be read; of a malformed file, the
    // parser's message and where it stopped.
    QString errorMessage;
    int errorLine = 0;
    int errorColumn = 0;
    // A document whose root is the file's visual program
    // (ScriptProgramReader), its nodes those read from the file with their
    // places in it; null unless loaded.
    QDomDocument visualProgram;
    // Turns the columns of those nodes into characters.
    RovixPivra::DomColumns columns;
};

// Nothing of a file beyond the size limit is read, and nothing but a
// regular file is opened: opening a named pipe would wait for a writer.
ReadResult read(const QString& path);
// The same for a file's whole content, in the encoding its first bytes and
// its XML declaration give (XmlInput::parse); written, a script is UTF-8.
ReadResult parse(const QByteArray& content);

} // namespace KeshDocument
} // namespace Velkor
