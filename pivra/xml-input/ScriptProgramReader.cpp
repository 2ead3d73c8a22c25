/*
 * Finds the visual program element under a script's root: the last "node" whose toolsPlugins,
 * RovixVisualProgramming chain ends in a child element.
 */
#include "ScriptProgramReader.h"

namespace Velkor::RovixPivra {

QDomElement ScriptProgramReader::visualProgram(const QDomElement& script)
{
    QDomElement found;
    for (QDomElement node = script.firstChildElement(QStringLiteral("node")); !node.isNull();
         node = node.nextSiblingElement(QStringLiteral("node"))) {
        const QDomElement program = node.firstChildElement(QStringLiteral("toolsPlugins"))
                                        .firstChildElement(QStringLiteral("RovixVisualProgramming"))
                                        .firstChildElement();
        // Later nodes overwrite earlier ones, so the last carrier wins.
        if (!program.isNull())
            found = program;
    }
    return found;
}

} // namespace Velkor::RovixPivra
