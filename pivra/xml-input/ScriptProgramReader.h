#pragma once

#include <QDomElement>

namespace Velkor::RovixPivra {

// Where a Kesh script file keeps its visual program. The editor and
// pivra-dump both read script files through this, so that a file with
// several program holders means the same program to both.
class ScriptProgramReader
{
public:
    // The visual program document's root element within the script whose
    // root element is `script` (of any name): for every "node" child of it,
    // the node's first "toolsPlugins" child, in that the first
    // "RovixVisualProgramming" child, and of that the first child element.
    // Of several nodes that carry one, the last. Null when none does.
    static QDomElement visualProgram(const QDomElement& script);
};

} // namespace Velkor::RovixPivra
