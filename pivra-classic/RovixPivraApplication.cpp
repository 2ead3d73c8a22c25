/*
 * Runs the main window by following the device manager's reports for one wanted robot. It takes
 * that robot when it is reported, locks it while Available and prepares it once it is Ready.
 * Preparation declares the program events, relays the robot's events through eventsReceived and,
 * the first time only, creates the visual editing widget beside the read-only code view. The
 * widget then calls back to show code, which is also sent to the robot's scratchpad, and to load,
 * run and stop the program. A robot reported in any other state, or removed, is let go while its
 * id stays wanted, and the window's geometry and split are kept in QSettings across runs.
 */
#include "RovixPivraApplication.h"

#include "EditorLogging.h"
#include "KeshEditor.h"
#include "KeshHighlighter.h"
#include "ProgramEvents.h"
#include "Requests.h"
#include "RovixDeviceManagerClient.h"
#include "RovixGroup.h"
#include "RovixNode.h"
#include "RovixVisualProgramming.h"
#include "VelkorVersion.h"
#include "WholeSettings.h"

#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QResizeEvent>
#include <QSettings>
#include <QShortcut>
#include <QVBoxLayout>

namespace Velkor {

namespace {

// Where the window was when it was last closed: its geometry and state, and
// the split between the program and the code.
const QString kGeometryKey = QStringLiteral("RovixVisualProgramming/geometry");
const QString kSplitterKey = QStringLiteral("RovixPivraClassic/splitterState");

} // namespace

RovixPivraApplication::RovixPivraApplication(tovra::RovixDeviceManagerClient* client, const QUuid& id)
    : managerClient(client), wantedId(id), loadWatcher(new tovra::CompilationRequestWatcher({}, this))
{
    // Additions and modifications are handled alike: either may be the first report of the wanted
    // robot or a change of its status.
    connect(client, &tovra::RovixDeviceManagerClient::nodeAdded, this,
            [this](std::shared_ptr<tovra::RovixNode> node) { onNodeChanged(node, false); });
    connect(client, &tovra::RovixDeviceManagerClient::nodeModified, this,
            [this](std::shared_ptr<tovra::RovixNode> node) { onNodeChanged(node, false); });
    // A device manager's connection drops before its robots say so: their
    // removal counts as a disconnection.
    connect(client, &tovra::RovixDeviceManagerClient::nodeRemoved, this,
            [this](std::shared_ptr<tovra::RovixNode> node) { onNodeChanged(node, true); });
    connect(loadWatcher, &tovra::detail::RequestWatcherBase::finished, this,
            &RovixPivraApplication::runAfterLoad);

    setupWidgets();
    setWindowIcon(QIcon(QStringLiteral(":/images/icons/rovixpivra.svgz")));
    resize(1000, 700);
    // On a first start the stored value is empty, so nothing is restored and the 1000 by 700 size
    // set above stays.
    restoreGeometry(QSettings().value(kGeometryKey).toByteArray());
}

RovixPivraApplication::~RovixPivraApplication()
{
    // The program may end with the window still shown (the session ends).
    if (isVisible())
        saveWindowPlace();
}

void RovixPivraApplication::saveWindowPlace()
{
    rovix::file_size_limit::WholeSettings settings{QSettings()};
    settings.setValue(kGeometryKey, saveGeometry());
    // Without the editing widget the split was never the program's: the one
    // kept from a run that showed it stays.
    if (editingWidget)
        settings.setValue(kSplitterKey, saveState());
    settings.commit();
}

void RovixPivraApplication::setupWidgets()
{
    // No robot is held and no file is open yet, so the title reads Untitled and [not connected].
    updateWindowTitle(false);

    // The left pane holds the status label, and also the editing widget once a robot is Ready; the
    // right pane holds the code and the version.
    auto* left = new QWidget;
    leftLayout = new QVBoxLayout(left);
    // This text stays only until the first report of any robot, which replaces it with the
    // connection-lost text.
    statusLabel = new QLabel(tr("Connecting to Rovix..."));
    statusLabel->setAlignment(Qt::AlignCenter);
    statusLabel->setWordWrap(true);
    leftLayout->addWidget(statusLabel);
    addWidget(left);

    auto* right = new QWidget;
    auto* rightLayout = new QVBoxLayout(right);
    codeView = new KeshEditor;
    // The code is only shown here; it comes from the visual program through displayCode.
    codeView->setReadOnly(true);
    new KeshHighlighter(codeView, codeView->document());
    rightLayout->addWidget(codeView, 1);
    auto* version = new QLabel(tr("Velkor ver. %0 (build %1/protocol %2);")
                                   .arg(QString::fromUtf8(VELKOR_VERSION), QString::fromUtf8(VELKOR_REVISION))
                                   .arg(VELKOR_PROTOCOL_VERSION));
    // The build names its revision: text, not markup.
    version->setTextFormat(Qt::PlainText);
    version->setWordWrap(true);
    version->setStyleSheet(QStringLiteral("QLabel { font-size: 8pt; }"));
    rightLayout->addWidget(version, 0);
    addWidget(right);

    // The shortcut works while this window is active and toggles between full screen and normal.
    auto* fullScreen = new QShortcut(QKeySequence(tr("Ctrl+f")), this);
    fullScreen->setContext(Qt::WindowShortcut);
    connect(fullScreen, &QShortcut::activated, this, &RovixPivraApplication::toggleFullScreen);
}

void RovixPivraApplication::connectToDevice(QUuid id)
{
    // Only the first wanted id counts: once one is set, from the constructor or an earlier call,
    // later ids are ignored.
    if (!wantedId.isNull())
        return;
    wantedId = id;
    // A robot the client already knows is handled now rather than at its next report.
    if (const auto node = managerClient->node(id))
        onNodeChanged(node, false);
}

bool RovixPivraApplication::heldNodeReady() const
{
    // This is true only when a robot is held and its last reported status is Ready.
    return heldNode && heldNode->status() == tovra::RovixNode::Ready;
}

void RovixPivraApplication::onNodeChanged(const std::shared_ptr<tovra::RovixNode>& node, bool removed)
{
    // The first report of the wanted id takes the robot. Until it is let go, reports of other
    // robots only refresh the status label and the widget's readiness.
    if (!heldNode && !wantedId.isNull() && node->uuid() == wantedId)
        heldNode = node;

    statusLabel->setText(
        tr("Connection to Rovix lost... make sure Rovix is on and connect the USB cable/dongle"));
    statusLabel->setVisible(!heldNodeReady());
    if (editingWidget)
        editingWidget->onDeviceReadyChanged(heldNodeReady());

    if (node != heldNode)
        return;

    const auto status = removed ? tovra::RovixNode::Disconnected : node->status();
    qCDebug(lcEditorProgram) << "Robot" << node->uuid() << "status" << status;
    if (status == tovra::RovixNode::Ready) {
        // This runs on every Ready report of the held robot; setupConnection creates the widget
        // and the relay only once.
        setupConnection();
    } else if (status == tovra::RovixNode::Available) {
        // An Available robot is locked; its preparation waits for a report of it as Ready.
        node->lock();
    } else {
        // The id stays wanted: the robot is taken again when next reported.
        heldNode.reset();
        // Resetting this makes displayCode send the scratchpad again to whatever robot object is
        // held next.
        scratchpadNode.reset();
        statusLabel->setVisible(true);
        if (editingWidget)
            editingWidget->onDeviceReadyChanged(false);
    }
    // The held robot's name, or its absence, is part of the title, so the title is refreshed with
    // the widget's current modified mark.
    updateWindowTitle(editingWidget ? editingWidget->isModified() : false);
}

void RovixPivraApplication::setupConnection()
{
    // Each send may find the connection gone and report the robot removed
    // before it returns, which lets the robot go: what is left of the
    // preparation waits for its next Ready report.
    const std::shared_ptr<tovra::RovixNode> node = heldNode;
    node->setWatchEventsEnabled(true);
    for (const tovra::EventDescription& event : programEvents()) {
        if (heldNode != node)
            return;
        node->addEvent(event);
    }
    if (heldNode != node)
        return;

    if (relayedNode != heldNode.get()) {
        // The relay of the previous robot object is dropped so that events are never relayed
        // twice.
        disconnect(eventsRelay);
        relayedNode = heldNode.get();
        eventsRelay =
            connect(relayedNode.data(), &tovra::RovixNode::events, this,
                    [this](const tovra::EventMap& events, const QDateTime&) { emit eventsReceived(events); });
    }

    if (!editingWidget) {
        // The widget is created on the first Ready robot only; after that, onNodeChanged just
        // tells it of readiness changes.
        editingWidget = new RovixPivra::RovixVisualProgramming(this);
        leftLayout->addWidget(editingWidget);
        connect(editingWidget, &RovixPivra::RovixVisualProgramming::modifiedStatusChanged, this,
                &RovixPivraApplication::updateWindowTitle);
        // The code view is enabled or disabled by the outcome the widget reports for each
        // compilation.
        connect(editingWidget, &RovixPivra::RovixVisualProgramming::compilationOutcome, codeView,
                &QWidget::setEnabled);
        editingWidget->onDeviceReadyChanged(true);
        // The saved split is applied only once the widget exists. When there is none, or it cannot
        // be restored, the sizes are computed from the window.
        if (!restoreState(QSettings().value(kSplitterKey).toByteArray()))
            resetSizes();
    }
}

void RovixPivraApplication::resetSizes()
{
    const QRect area = geometry();
    // The program gets the larger share. A 1000-wide window splits 666 and 333, and a 700-high one
    // splits 500 and 200, with integer division dropping the remainder.
    if (orientation() == Qt::Vertical)
        setSizes({5 * area.height() / 7, 2 * area.height() / 7});
    else
        setSizes({2 * area.width() / 3, area.width() / 3});
}

void RovixPivraApplication::updateWindowTitle(bool modified)
{
    // Only the part after the last slash is shown. A path without one gives -1 + 1 = 0 and is
    // shown whole; /home/u/arm.kesh shows as arm.kesh.
    const QString file =
        openedFile.isEmpty() ? tr("Untitled") : openedFile.mid(openedFile.lastIndexOf('/') + 1);
    const QString mark = modified ? tr("[modified] ") : QString();
    const QString robot = heldNodeReady() ? tr("on %1").arg(heldNode->name()) : tr("[not connected]");
    // For example: arm.kesh [modified] on Rex - Rovix Visual Programming Language. When
    // unmodified, the empty mark leaves two spaces between the parts.
    setWindowTitle(tr("%0 %1 %2 - Rovix Visual Programming Language").arg(file, mark, robot));
}

void RovixPivraApplication::resizeEvent(QResizeEvent* event)
{
    const QSize size = event->size();
    // The orientation is set before the splitter's own handling, so this resize is laid out with
    // it; a square window stays horizontal.
    setOrientation(size.width() < size.height() ? Qt::Vertical : Qt::Horizontal);
    QSplitter::resizeEvent(event);
}

void RovixPivraApplication::closeEvent(QCloseEvent* event)
{
    // closeFile may ask about unsaved changes; on false the window stays open and its place is not
    // saved.
    if (editingWidget && !editingWidget->closeFile()) {
        event->ignore();
        return;
    }
    // Written while the window is still shown: hidden, it has no geometry
    // worth keeping.
    saveWindowPlace();
    QSplitter::closeEvent(event);
}

void RovixPivraApplication::toggleFullScreen()
{
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
}

void RovixPivraApplication::connectEventsReceived(QObject* context,
                                                  std::function<void(const QVariantMap&)> receiver)
{
    // With the context as receiver object, the connection ends when the context is destroyed.
    connect(this, &RovixPivraApplication::eventsReceived, context, std::move(receiver));
}

void RovixPivraApplication::displayCode(const QList<QString>& code, int highlighted)
{
    // The view is updated even without a robot; only sending to the scratchpad needs one.
    codeView->replaceAndHighlightCode(code, highlighted);
    if (!heldNode)
        return;
    const QString text = codeView->toPlainText();
    // Nothing is sent when this same robot object already holds exactly this text; a new robot
    // object gets the same text again.
    if (scratchpadNode.lock() == heldNode && text == sentScratchpad)
        return;
    heldNode->setScratchPad(text.toUtf8());
    sentScratchpad = text;
    // The pointer is kept weak so that this record does not keep a released robot object alive.
    scratchpadNode = heldNode;
}

void RovixPivraApplication::loadAndRun()
{
    if (!heldNode)
        return;
    // The watcher follows only the latest load; its finished signal is
    // connected once, so each followed load is followed by one run.
    loadWatcher->setRequest(heldNode->load_velkor_code(codeView->toPlainText().toUtf8()));
}

void RovixPivraApplication::runAfterLoad()
{
    // Whatever the load's outcome: the widget reports compilation problems.
    if (heldNode)
        heldNode->run();
}

void RovixPivraApplication::stop()
{
    if (!heldNode)
        return;
    // This load is not given to loadWatcher, so no run follows it.
    heldNode->load_velkor_code(QByteArray());
    heldNode->stop();
}

bool RovixPivraApplication::newFile()
{
    // When the user cancels the discard question, the file name stays as it is and false is
    // returned.
    if (editingWidget && !editingWidget->preDiscardWarningDialog(false))
        return false;
    openedFile.clear();
    return true;
}

} // namespace Velkor
