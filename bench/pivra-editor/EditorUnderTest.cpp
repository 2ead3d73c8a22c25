/*
 * Runs the editor's real main window against an in-process device-manager peer. Construction
 * replaces the dialogs, shows the window and reports a ready robot, so that the editing widget
 * exists. Destruction tears down in reverse and restores the default dialog and warning handlers.
 * Inputs go through handle, which queues the input on the event loop and spins a local loop until
 * the cards' viewport paints after it. open and saveAs set the path that the replaced dialogs
 * return before running the window's command.
 */
#include "EditorUnderTest.h"

#include "DeviceManagerPeer.h"
#include "EditorDialogs.h"
#include "KeshEditor.h"
#include "LoadWarning.h"
#include "PeerMessages.h"
#include "ResizingView.h"
#include "RovixDeviceManagerClient.h"
#include "RovixPivraApplication.h"
#include "RovixVisualProgramming.h"
#include "Scene.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGraphicsObject>
#include <QTest>
#include <QTimeLine>
#include <QTimer>

#include <algorithm>

namespace Velkor::RovixPivra::Bench {

namespace {

// Fixed identities: the window is made for robotId, and connectRobot waits for the endpoint of
// managerId.
const QUuid robotId{QStringLiteral("{6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70}")};
const QUuid groupId{QStringLiteral("{c0ffee00-1111-4222-8333-944455566677}")};
const QUuid managerId{QStringLiteral("{aaaaaaaa-1111-4222-8333-944455566677}")};

// How long an input may take to show before the benchmark gives up on it.
constexpr int inputTimeoutMs = 600000;
constexpr int connectionTimeoutMs = 10000;
// Longer than any animation of a card of the benchmarks' programs.
constexpr int cardAnimationTimeoutMs = 10000;

// Ends the loop once the widget has painted, after the input was handled.
class PaintWatch : public QObject
{
public:
    // Only a paint that arrives after armed is set counts, so frames pending before the input ran
    // do not end the loop; the filter never consumes an event.
    PaintWatch(QWidget* widget, QEventLoop* loop) : loop(loop) { widget->installEventFilter(this); }

    bool armed = false;
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (armed && event->type() == QEvent::Paint) {
            painted = true;
            loop->quit();
        }
        return false;
    }

private:
    QEventLoop* loop;
};

// Whether some card of the scene runs its animation.
bool cardAnimates(const QGraphicsScene& scene)
{
    const QList<QGraphicsItem*> items = scene.items(Qt::AscendingOrder);
    // A card animates when one of its direct QTimeLine children is running; items that are not
    // QGraphicsObjects cannot own one.
    return std::any_of(items.begin(), items.end(), [](QGraphicsItem* item) {
        const QGraphicsObject* object = item->toGraphicsObject();
        if (!object)
            return false;
        const QList<QTimeLine*> lines =
            object->findChildren<QTimeLine*>(QString(), Qt::FindDirectChildrenOnly);
        return std::any_of(lines.begin(), lines.end(),
                           [](const QTimeLine* line) { return line->state() == QTimeLine::Running; });
    });
}

} // namespace

EditorUnderTest::EditorUnderTest()
    : peer(std::make_unique<tovra::test::DeviceManagerPeer>()),
      client(std::make_unique<tovra::RovixDeviceManagerClient>())
{
    answerDialogs();
    mainWindow = std::make_unique<RovixPivraApplication>(client.get(), robotId);
    mainWindow->show();
    // ready needs both the exposure and the connection; the && skips connecting when the window
    // never reached the screen.
    ready = QTest::qWaitForWindowExposed(mainWindow.get()) && connectRobot();
    settle();
}

EditorUnderTest::~EditorUnderTest()
{
    // The window goes before the client it was built with, and the client before the peer it talks
    // to; settle then delivers any deletions their teardown posted.
    mainWindow.reset();
    client.reset();
    peer.reset();
    settle();
    LoadWarning::setHandler({});
    EditorDialogs::replace({});
}

void EditorUnderTest::answerDialogs()
{
    // The first two handlers return answer as it is when the dialog runs, since they capture this,
    // so a path set later still applies; the third records a warning.
    EditorDialogs::replace({
        [this](const QString&) { return answer; },
        [this](const QString&) { return answer; },
        [this](const QString& title, const QString& text) {
            warnings << title + QStringLiteral(": ") + text;
        },
    });
    LoadWarning::setHandler([this](const QString& title, const QString& text) {
        warnings << title + QStringLiteral(": ") + text;
    });
}

bool EditorUnderTest::connectRobot()
{
    if (!peer->listen())
        return false;
    tovra::test::peer::Handshake handshake;
    handshake.uuid = managerId;
    peer->setHandshakeReply(handshake);
    client->connectToRemoteEndpoint(QStringLiteral("127.0.0.1"), peer->port(), QByteArray());
    if (!peer->waitUntil([&] { return client->hasEndpoint(managerId); }, connectionTimeoutMs))
        return false;
    tovra::test::peer::Node robot;
    robot.id = robotId;
    robot.groupId = groupId;
    robot.status = tovra::fb::NodeStatus_Ready;
    robot.name = QStringLiteral("R1");
    peer->sendMessage(tovra::test::peer::nodesChanged({robot}));
    // The window makes its editing widget once the robot is ready.
    return peer->waitUntil([&] { return widget() != nullptr; }, connectionTimeoutMs);
}

RovixVisualProgramming* EditorUnderTest::widget() const
{
    return mainWindow->findChild<RovixVisualProgramming*>();
}

Scene* EditorUnderTest::scene() const
{
    return widget()->getScene();
}

KeshEditor* EditorUnderTest::codeView() const
{
    return mainWindow->findChild<KeshEditor*>();
}

QGraphicsView* EditorUnderTest::cardsView() const
{
    return widget()->getView();
}

bool EditorUnderTest::handle(const std::function<void()>& input)
{
    QEventLoop loop;
    PaintWatch watch(cardsView()->viewport(), &loop);
    // The input runs from the loop's queue, as a delivered click would; arming only after it means
    // that only the frame following the input ends the loop.
    QTimer::singleShot(0, mainWindow.get(), [&] {
        input();
        watch.armed = true;
    });
    // Ends the loop after ten minutes if nothing painted; painted then stays false.
    QTimer::singleShot(inputTimeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    // Cards and rows that the input let go, as far as the loop has not
    // deleted them before the frame.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return watch.painted;
}

bool EditorUnderTest::open(const QString& path)
{
    answer = path;
    answerDialogs();
    return handle([this] { mainWindow->openFile(); });
}

bool EditorUnderTest::saveAs(const QString& path)
{
    answer = path;
    answerDialogs();
    return mainWindow->saveFile(true);
}

bool EditorUnderTest::waitForCardsAtRest() const
{
    return QTest::qWaitFor([this] { return !cardAnimates(*scene()); }, cardAnimationTimeoutMs);
}

void EditorUnderTest::settle()
{
    // Deletions are flushed on both sides of processEvents, because handling events may post new
    // ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace Velkor::RovixPivra::Bench
