#pragma once

#include <QList>
#include <QSplitter>
#include <QString>
#include <QUuid>
#include <QVariantMap>

#include <memory>

class QLabel;
class QVBoxLayout;

namespace tovra {
class RovixDeviceManagerClient;
class RovixNode;
class CompilationResult;
template <typename T> class BasicRequestWatcher;
} // namespace tovra

namespace Velkor {

class KeshEditor;
class RovixPivraWindowEvents;
namespace RovixPivra {
class RovixVisualProgramming;
}

// The editor's main window: the visual editing widget on one side, the
// generated code on the other, following one robot of the device manager.
// The editing widget calls back into it for file commands, for loading and
// running the program and for showing the code.
//
// No further slots or virtual functions and only forward declarations: the
// editing widget's tests build this header against a recording stand-in that
// defines just the members above.
class RovixPivraApplication : public QSplitter
{
    Q_OBJECT

public:
    RovixPivraApplication(tovra::RovixDeviceManagerClient* client, const QUuid& id);
    ~RovixPivraApplication() override;

    // Replaces the code view's content by `code` (block 0 initialises),
    // tinting block `highlighted` (-1: none), and mirrors it to the robot.
    void displayCode(const QList<QString>& code, int highlighted);
    void loadAndRun();
    void stop();
    // False when the user cancelled the question about unsaved changes.
    bool newFile();
    void openFile();
    bool saveFile(bool saveAs);
    QString openedFileName() const;

signals:
    // Every events map the held robot reports, by event name.
    void eventsReceived(const QVariantMap& variables);

public slots:
    void connectToDevice(QUuid id);

private:
    friend class RovixPivraWindowEvents;

    void onNodeChanged(const std::shared_ptr<tovra::RovixNode>& node, bool removed);
    void setupConnection();
    void updateWindowTitle(bool modified);
    void toggleFullScreen();
    void setupWidgets();
    void resetSizes();
    void runAfterLoad();
    bool heldNodeReady() const;

    tovra::RovixDeviceManagerClient* managerClient = nullptr;
    QUuid wantedId;
    std::shared_ptr<tovra::RovixNode> heldNode;
    tovra::BasicRequestWatcher<tovra::CompilationResult>* loadWatcher = nullptr;
    QVBoxLayout* leftLayout = nullptr;
    RovixPivra::RovixVisualProgramming* editingWidget = nullptr;
    QLabel* statusLabel = nullptr;
    KeshEditor* codeView = nullptr;
    QString openedFile;
    // The code the held robot's scratchpad was last given: a new selection
    // tints the code view without changing the text, and sends nothing.
    QString sentScratchpad;
    std::weak_ptr<tovra::RovixNode> scratchpadNode;
    // The robot object whose events are relayed; each object is relayed once.
    tovra::RovixNode* relayedNode = nullptr;
    QMetaObject::Connection eventsRelay;
};

} // namespace Velkor
