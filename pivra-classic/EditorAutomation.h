#pragma once

#include <QObject>
#include <QString>

namespace Velkor {

class RovixPivraApplication;

// Drives the editor for the end-to-end test and for documentation pictures:
// once the robot is ready, opens a script file as if chosen in the open
// dialog, presses "Load & Run", and optionally saves a picture of the window.
// Only active when the environment names a script (see `fromEnvironment`).
class EditorAutomation : public QObject
{
    Q_OBJECT

public:
    // ROVIX_PIVRA_AUTOMATION_OPEN names the script to open and run;
    // ROVIX_PIVRA_AUTOMATION_PICTURE, optional, the PNG to write afterwards.
    // Null when the first is not set.
    static EditorAutomation* fromEnvironment(RovixPivraApplication* window);

private:
    EditorAutomation(RovixPivraApplication* window, const QString& script, const QString& picture);
    void waitForRobot();
    void openAndRun();
    void takePicture();

    RovixPivraApplication* window;
    QString script;
    QString picture;
};

} // namespace Velkor
