#pragma once

#include "KeshEditor.h"

#include <QString>

namespace Velkor::RovixPivra::Bench {

// Where the stand-in main window shows the code, and what it counted.
struct CodeViewTarget
{
    KeshEditor* view = nullptr;
    int refreshes = 0;
    QString text;
};

CodeViewTarget& codeViewTarget();

} // namespace Velkor::RovixPivra::Bench
