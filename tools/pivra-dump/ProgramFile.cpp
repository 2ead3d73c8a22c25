/*
 * Loads a file into the owned QDomDocument and keeps its program element. XmlInput reads and
 * parses the file. A root other than pivraroot is looked up through ScriptProgramReader. The
 * program is then checked against ProgramBounds. Each refusal goes through fail, which stores the
 * message for error() and returns false.
 */
#include "ProgramFile.h"

#include "ProgramBounds.h"
#include "ScriptProgramReader.h"
#include "XmlInput.h"

using Velkor::RovixPivra::ProgramBounds;
using Velkor::RovixPivra::ScriptProgramReader;
using Velkor::RovixPivra::XmlInput;

bool ProgramFile::fail(const QString& text)
{
    errorText = text;
    return false;
}

bool ProgramFile::load(const QString& path)
{
    QByteArray content;
    XmlInput::Outcome read = XmlInput::readFile(path, &content);
    // Parsing runs only after a successful read, so the switch sees whichever step failed first.
    if (read.ok())
        read = XmlInput::parse(content, &document, &programColumns);
    switch (read.kind) {
    case XmlInput::Outcome::Read:
        break;
    case XmlInput::Outcome::Unreadable:
        return fail(QStringLiteral("cannot open %1: %2").arg(path, read.message));
    case XmlInput::Outcome::TooLarge:
        return fail(QStringLiteral("%1: %2, more than any visual program needs").arg(path, read.message));
    case XmlInput::Outcome::Malformed:
        return fail(
            QStringLiteral("%1:%2:%3: %4").arg(path).arg(read.line).arg(read.column).arg(read.message));
    }

    // A visual program document, or else a script file carrying one, read
    // as the editor reads it.
    QDomElement root = document.documentElement();
    if (root.tagName() != QLatin1String("pivraroot")) {
        root = ScriptProgramReader::visualProgram(root);
        if (root.isNull())
            return fail(QStringLiteral("%1: the script file holds no visual program").arg(path));
    }
    if (root.tagName() != QLatin1String("pivraroot"))
        return fail(QStringLiteral("%1: not a visual program document (root element \"%2\")")
                        .arg(path, root.tagName()));
    // A document with no program child gives a null element here, and program() returns that null.
    programElement = root.firstChildElement(QStringLiteral("program"));
    const QString refusal = ProgramBounds::check(programElement);
    if (!refusal.isEmpty())
        return fail(QStringLiteral("%1: %2").arg(path, refusal));
    return true;
}
