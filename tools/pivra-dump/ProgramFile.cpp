#include "ProgramFile.h"

#include "XmlInput.h"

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
    if (read.ok())
        read = XmlInput::parse(content, &document);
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

    QDomElement root = document.documentElement();
    if (root.tagName() == QLatin1String("network")) {
        root = visualProgramOfScript(root);
        if (root.isNull())
            return fail(QStringLiteral("%1: the script file holds no visual program").arg(path));
    }
    if (root.tagName() != QLatin1String("pivraroot"))
        return fail(QStringLiteral("%1: not a visual program document (root element \"%2\")")
                        .arg(path, root.tagName()));
    programElement = root.firstChildElement(QStringLiteral("program"));
    return true;
}

// As the editor opens a script: the first child of every
// "RovixVisualProgramming" element in each node's first "toolsPlugins"
// element; the last one found wins.
QDomElement ProgramFile::visualProgramOfScript(const QDomElement& network) const
{
    QDomElement found;
    for (QDomElement node = network.firstChildElement(QStringLiteral("node")); !node.isNull();
         node = node.nextSiblingElement(QStringLiteral("node"))) {
        const QDomElement plugins = node.firstChildElement(QStringLiteral("toolsPlugins"));
        for (QDomElement visual = plugins.firstChildElement(QStringLiteral("RovixVisualProgramming"));
             !visual.isNull(); visual = visual.nextSiblingElement(QStringLiteral("RovixVisualProgramming"))) {
            const QDomElement first = visual.firstChildElement();
            if (!first.isNull())
                found = first;
        }
    }
    return found;
}
