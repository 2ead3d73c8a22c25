#pragma once

#include <QMap>
#include <QString>
#include <QTextBlockUserData>
#include <QVariant>

namespace Velkor {

// Marks attached to one line of a code view. A mark is set when its key is
// present; only "errorPos" carries a meaningful value (a character index in
// the line). The keys in use are "breakpointPending", "breakpoint", "active",
// "executionError" and "errorPos".
class KeshEditorUserData : public QTextBlockUserData
{
public:
    QMap<QString, QVariant> marks;
};

} // namespace Velkor
