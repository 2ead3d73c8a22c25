#pragma once

#include <QObject>
#include <QString>

namespace Velkor {

class RovixPivraApplication;

// Drives the editor for the end-to-end tests and for documentation pictures:
// once the robot is ready, opens a script file as if chosen in the open
// dialog, presses "Load & Run" or saves the script back to its file, and
// optionally saves a picture of the window. Only active when the environment
// names a script (see `fromEnvironment`).
class EditorAutomation : public QObject
{
    Q_OBJECT

public:
    // ROVIX_PIVRA_AUTOMATION_OPEN names the script to open and run;
    // ROVIX_PIVRA_AUTOMATION_SAVE, when not empty, has it saved instead of
    // run; ROVIX_PIVRA_AUTOMATION_PICTURE, optional, names the PNG to write
    // afterwards. Null when the first is not set.
    static EditorAutomation* fromEnvironment(RovixPivraApplication* window);

private:
    EditorAutomation(RovixPivraApplication* window, const QString& script, bool save, const QString& picture);
    void waitForRobot();
    void openAndAct();
    void takePicture();

    RovixPivraApplication* window;
    QString script;
    bool save;
    QString picture;
};

} // namespace Velkor
