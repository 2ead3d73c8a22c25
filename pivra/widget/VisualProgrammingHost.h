#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>

class QObject;

namespace Velkor::RovixPivra {

// What the editing widget needs of the window that hosts it: the robot, the
// code view and the script files are the host's. The editor's main window
// implements it; tests give the widget a recording host instead.
class VisualProgrammingHost
{
public:
    virtual ~VisualProgrammingHost() = default;

    // Calls `receiver` with every events map the host's robot reports, by
    // event name, until `context` is destroyed (a Qt connection with
    // `context` as its receiving object).
    virtual void connectEventsReceived(QObject* context,
                                       std::function<void(const QVariantMap&)> receiver) = 0;

    // Replaces the code view's content by `code` (block 0 initialises),
    // tinting block `highlighted` (-1: none), and mirrors it to the robot.
    virtual void displayCode(const QList<QString>& code, int highlighted) = 0;
    // Loads the code view's program on the robot and runs it once loaded.
    virtual void loadAndRun() = 0;
    virtual void stop() = 0;
    // False when the user cancelled the question about unsaved changes.
    virtual bool newFile() = 0;
    virtual void openFile() = 0;
    // False when nothing was written.
    virtual bool saveFile(bool saveAs) = 0;
    // The opened script file's path; empty when none.
    virtual QString openedFileName() const = 0;
};

} // namespace Velkor::RovixPivra
