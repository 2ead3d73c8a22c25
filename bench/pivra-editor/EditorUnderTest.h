#pragma once

#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <memory>

class QGraphicsView;

namespace tovra {
class RovixDeviceManagerClient;
namespace test {
class DeviceManagerPeer;
}
} // namespace tovra

namespace Velkor {
class KeshEditor;
class RovixPivraApplication;
namespace RovixPivra {
class RovixVisualProgramming;
class Scene;
} // namespace RovixPivra
} // namespace Velkor

namespace Velkor::RovixPivra::Bench {

// The editor's own main window, shown on the screen and following a robot
// of an in-process device manager that reports it ready, so that the window
// holds its editing widget as it does for a user. Its file dialogs answer
// from here and its warnings end up in `warnings`.
class EditorUnderTest
{
public:
    EditorUnderTest();
    ~EditorUnderTest();

    // Whether the window reached the screen with its editing widget.
    bool isReady() const { return ready; }

    RovixPivraApplication& window() const { return *mainWindow; }
    RovixVisualProgramming* widget() const;
    Scene* scene() const;
    KeshEditor* codeView() const;
    QGraphicsView* cardsView() const;

    // Handles `input` as the event loop delivers a click, then runs the
    // loop until the cards' view has painted the outcome, and deletes what
    // the input left for deletion. False when nothing was painted within
    // ten minutes.
    bool handle(const std::function<void()>& input);
    // The Open command with the file dialog answering `path`, handled as
    // above.
    bool open(const QString& path);
    // The Save as command with the file dialog answering `path`.
    bool saveAs(const QString& path);

    // Runs the event loop until nothing is left to do now.
    static void settle();
    // Runs the event loop until no card of the program animates any more.
    // Opening a program starts the animation of every card it gives a value
    // (each motors card shows its robot driving for 2 s); a user edits the
    // opened program once that is over. False when some card still
    // animates after a while.
    bool waitForCardsAtRest() const;

    // What the window warned about, title and text.
    QStringList warnings;

private:
    // Another instance that went away may have put the real dialogs back.
    void answerDialogs();
    bool connectRobot();

    std::unique_ptr<tovra::test::DeviceManagerPeer> peer;
    std::unique_ptr<tovra::RovixDeviceManagerClient> client;
    std::unique_ptr<RovixPivraApplication> mainWindow;
    QString answer;
    bool ready = false;
};

} // namespace Velkor::RovixPivra::Bench
