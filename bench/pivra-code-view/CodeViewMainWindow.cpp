// Stands in for the editor's main window: shows the code in a code view as
// the main window does, counts the refreshes, and talks to no robot.

#include "CodeViewMainWindow.h"

#include "RovixPivraApplication.h"

namespace Velkor::RovixPivra::Bench {

CodeViewTarget& codeViewTarget()
{
    static CodeViewTarget target;
    return target;
}

} // namespace Velkor::RovixPivra::Bench

namespace Velkor {

using RovixPivra::Bench::codeViewTarget;

RovixPivraApplication::RovixPivraApplication(tovra::RovixDeviceManagerClient*, const QUuid&) {}

RovixPivraApplication::~RovixPivraApplication() = default;

void RovixPivraApplication::displayCode(const QList<QString>& code, int highlighted)
{
    RovixPivra::Bench::CodeViewTarget& target = codeViewTarget();
    ++target.refreshes;
    if (!target.view)
        return;
    target.view->replaceAndHighlightCode(code, highlighted);
    // What the main window sends to the robot's scratchpad.
    target.text = target.view->toPlainText();
}

void RovixPivraApplication::loadAndRun() {}

void RovixPivraApplication::stop() {}

bool RovixPivraApplication::newFile()
{
    return true;
}

void RovixPivraApplication::openFile() {}

bool RovixPivraApplication::saveFile(bool)
{
    return true;
}

QString RovixPivraApplication::openedFileName() const
{
    return {};
}

void RovixPivraApplication::connectToDevice(QUuid) {}

} // namespace Velkor
