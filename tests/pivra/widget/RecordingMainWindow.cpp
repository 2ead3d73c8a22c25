// Stands in for the editor's main window: records what the editing widget
// asks of it instead of talking to a robot or to files.

#include "RecordingMainWindow.h"

#include "RovixPivraApplication.h"

namespace Velkor::RovixPivra::Test {

// A single function-local static serves the whole test process and is built on first use; it
// persists between tests unless cleared.
MainWindowLog& mainWindowLog()
{
    static MainWindowLog log;
    return log;
}

} // namespace Velkor::RovixPivra::Test

namespace Velkor {

using RovixPivra::Test::mainWindowLog;

// The application's methods for the test build: the constructor ignores the device manager and the
// id, and each method records into mainWindowLog() instead of touching a robot or files.
RovixPivraApplication::RovixPivraApplication(tovra::RovixDeviceManagerClient*, const QUuid&) {}

RovixPivraApplication::~RovixPivraApplication() = default;

void RovixPivraApplication::displayCode(const QList<QString>& code, int highlighted)
{
    mainWindowLog().displayed.append({QStringList(code), highlighted});
}

void RovixPivraApplication::loadAndRun()
{
    mainWindowLog().calls.append(QStringLiteral("loadAndRun"));
}

void RovixPivraApplication::stop()
{
    mainWindowLog().calls.append(QStringLiteral("stop"));
}

bool RovixPivraApplication::newFile()
{
    mainWindowLog().calls.append(QStringLiteral("newFile"));
    // When onNewFile is set, its result is returned and newFileAnswer is ignored, so a test can
    // act inside the call, such as changing the program, before answering.
    if (mainWindowLog().onNewFile)
        return mainWindowLog().onNewFile();
    return mainWindowLog().newFileAnswer;
}

void RovixPivraApplication::openFile()
{
    mainWindowLog().calls.append(QStringLiteral("openFile"));
    if (mainWindowLog().onOpenFile)
        mainWindowLog().onOpenFile();
}

bool RovixPivraApplication::saveFile(bool saveAs)
{
    mainWindowLog().calls.append(saveAs ? QStringLiteral("saveFile(true)")
                                        : QStringLiteral("saveFile(false)"));
    return mainWindowLog().saveFileAnswer;
}

QString RovixPivraApplication::openedFileName() const
{
    return mainWindowLog().openedFile;
}

// The device id is neither checked nor kept; only the call's name is recorded.
void RovixPivraApplication::connectToDevice(QUuid)
{
    mainWindowLog().calls.append(QStringLiteral("connectToDevice"));
}

} // namespace Velkor
