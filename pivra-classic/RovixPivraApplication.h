#pragma once

#include "VisualProgrammingHost.h"

#include <QList>
#include <QPointer>
#include <QSplitter>
#include <QString>
#include <QUuid>
#include <QVariantMap>

#include <functional>
#include <memory>

class QCloseEvent;
class QLabel;
class QResizeEvent;
class QVBoxLayout;

namespace tovra {
class RovixDeviceManagerClient;
class RovixNode;
class CompilationResult;
template <typename T> class BasicRequestWatcher;
} // namespace tovra

namespace Velkor {

class KeshEditor;
namespace RovixPivra {
class RovixVisualProgramming;
}

// The editor's main window: the visual editing widget on one side, the
// generated code on the other, following one robot of the device manager.
// It hosts the editing widget, which calls back into it for file commands,
// for loading and running the program and for showing the code.
class RovixPivraApplication : public QSplitter, public RovixPivra::VisualProgrammingHost
{
    Q_OBJECT

public:
    RovixPivraApplication(tovra::RovixDeviceManagerClient* client, const QUuid& id);
    ~RovixPivraApplication() override;

    void connectEventsReceived(QObject* context, std::function<void(const QVariantMap&)> receiver) override;
    void displayCode(const QList<QString>& code, int highlighted) override;
    void loadAndRun() override;
    void stop() override;
    bool newFile() override;
    void openFile() override;
    bool saveFile(bool saveAs) override;
    QString openedFileName() const override;

signals:
    // Every events map the held robot reports, by event name.
    void eventsReceived(const QVariantMap& variables);

public slots:
    void connectToDevice(QUuid id);

protected:
    // A tall window puts the code below the program.
    void resizeEvent(QResizeEvent* event) override;
    // Stays open when the user cancels the question about unsaved changes.
    void closeEvent(QCloseEvent* event) override;

private:
    void onNodeChanged(const std::shared_ptr<tovra::RovixNode>& node, bool removed);
    void setupConnection();
    void updateWindowTitle(bool modified);
    void toggleFullScreen();
    void setupWidgets();
    void resetSizes();
    // Keeps the window's geometry and state for the next start, and the
    // split between program and code once the program has been shown.
    void saveWindowPlace();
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
    // Guarded: after a connection loss the robot's new object may be made at
    // the address of the old one, which must not pass for it.
    QPointer<tovra::RovixNode> relayedNode;
    QMetaObject::Connection eventsRelay;
};

} // namespace Velkor
