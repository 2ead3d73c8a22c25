/*
 * Drives the editor window against the fixture's peer: report() announces a node's status, sent()
 * returns the frames the window wrote of one message kind, and waitUntil() lets the event loop run
 * until a condition holds. The tests follow the wanted robot kRobot through Available, Ready and
 * Busy reports and through a dropped connection. At each step they check what the window locks,
 * watches and registers. The status label and window title are checked alongside the frames, as
 * are the messages that edits, loads, runs and stops produce.
 */
#include "WindowFixture.h"

#include "Block.h"
#include "EventActionsSet.h"
#include "KeshEditor.h"
#include "PeerMessages.h"
#include "RovixVisualProgramming.h"
#include "Scene.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTimer>

using namespace tovra;

namespace {
// Status text expected whenever the window holds no robot; it is compared exactly, so any change
// to the window's wording must be mirrored here.
const QString kLost =
    QStringLiteral("Connection to Rovix lost... make sure Rovix is on and connect the USB cable/dongle");
// Every expected title is the file name, two spaces, the connection part, then this suffix.
const QString kTail = QStringLiteral(" - Rovix Visual Programming Language");
} // namespace

using RobotTracking = WindowFixture;

// Before any report the label shows the connecting text; a report about kOther, which is not the
// wanted robot, only switches the label to kLost and sends no lock.
TEST_F(RobotTracking, AnotherRobotOnlyChangesTheStatusLabel)
{
    EXPECT_EQ(statusLabel()->text(), QStringLiteral("Connecting to Rovix..."));
    EXPECT_EQ(window->windowTitle(), "Untitled  [not connected]" + kTail);

    report(kOther, fb::NodeStatus_Available);
    EXPECT_EQ(statusLabel()->text(), kLost);
    EXPECT_TRUE(statusLabel()->isVisible());
    EXPECT_TRUE(sent(fb::AnyMessage_LockNode).isEmpty());
}

TEST_F(RobotTracking, AvailableAsksForOneLockPerReport)
{
    // Each Available report is answered with its own LockNode, so two reports give two locks;
    // settle() after the wait leaves room for a third, late lock to show up.
    report(kRobot, fb::NodeStatus_Available);
    report(kRobot, fb::NodeStatus_Available);
    ASSERT_TRUE(waitUntil([&] { return sent(fb::AnyMessage_LockNode).size() == 2; }));
    settle();
    const auto locks = sent(fb::AnyMessage_LockNode);
    ASSERT_EQ(locks.size(), 2);
    EXPECT_EQ(locks[0].nodeId, kRobot);
    // No editing widget exists until the robot is Ready.
    EXPECT_EQ(editingWidget(), nullptr);
}

TEST_F(RobotTracking, ReadyPreparesEveryTimeAndCreatesTheWidgetOnce)
{
    // The first Ready builds the widget, hides the label and puts the robot name R1 into the
    // title.
    makeReady();
    auto* widget = editingWidget();
    EXPECT_FALSE(statusLabel()->isVisible());
    EXPECT_EQ(window->windowTitle(), "Untitled  on R1" + kTail);

    // A repeated Ready repeats preparation, so RegisterEvents count 4 and WatchNode count 2, but
    // it keeps the same widget and a single RovixVisualProgramming child.
    report(kRobot, fb::NodeStatus_Ready);
    EXPECT_EQ(editingWidget(), widget);
    EXPECT_EQ(window->findChildren<Velkor::RovixPivra::RovixVisualProgramming*>().size(), 1);
    ASSERT_TRUE(waitUntil([&] { return sent(fb::AnyMessage_RegisterEvents).size() == 4; }));
    EXPECT_EQ(sent(fb::AnyMessage_WatchNode).size(), 2);
    // The second declaration carries both events in the group's table.
    const auto* table = sent(fb::AnyMessage_RegisterEvents).last().table<fb::RegisterEvents>();
    // pair_run has fixed size 1 and debug_log 14, the same declarations the saved-file tests look
    // for.
    ASSERT_EQ(table->events()->size(), 2u);
    EXPECT_EQ(table->events()->Get(0)->name()->str(), "pair_run");
    EXPECT_EQ(table->events()->Get(0)->fixed_size(), 1u);
    EXPECT_EQ(table->events()->Get(1)->name()->str(), "debug_log");
    EXPECT_EQ(table->events()->Get(1)->fixed_size(), 14u);

    // The relay from one robot object is made once.
    QSignalSpy events(window.get(), &Velkor::RovixPivraApplication::eventsReceived);
    peer->sendMessage(test::peer::eventsEmitted(kRobot, {{"pair_run", QVariant(QVariantList{2})}}));
    ASSERT_TRUE(waitUntil([&] { return events.size() >= 1; }));
    settle();
    // Exactly one eventsReceived despite two preparations; a second relay connection would emit
    // twice, which settle() gives time to show.
    EXPECT_EQ(events.size(), 1);
}

TEST_F(RobotTracking, BusyAndConnectionLossLetTheRobotGoUntilItIsReportedAgain)
{
    makeReady();
    auto* widget = editingWidget();

    // Busy lets the robot go: the label returns and the title says not connected.
    report(kRobot, fb::NodeStatus_Busy);
    EXPECT_TRUE(statusLabel()->isVisible());
    EXPECT_EQ(window->windowTitle(), "Untitled  [not connected]" + kTail);
    // With no robot, loadAndRun sends no CompileAndLoadCodeOnVM.
    window->loadAndRun();
    settle();
    EXPECT_TRUE(sent(fb::AnyMessage_CompileAndLoadCodeOnVM).isEmpty());

    makeReady();
    EXPECT_FALSE(statusLabel()->isVisible());

    // Aborting the peer's socket drops the connection; the window notices on its own, hence the
    // wait on the label.
    peer->abort();
    ASSERT_TRUE(waitUntil([&] { return statusLabel()->isVisible(); }));
    EXPECT_EQ(window->windowTitle(), "Untitled  [not connected]" + kTail);

    // The new robot object of the same id is taken, locked and prepared.
    peer->clearFrames();
    // Frames were cleared first, so the counts below start at zero: one Available gives one lock,
    // and the widget is reused, not rebuilt.
    connectPeer();
    report(kRobot, fb::NodeStatus_Available);
    ASSERT_TRUE(waitUntil([&] { return sent(fb::AnyMessage_LockNode).size() == 1; }));
    makeReady();
    EXPECT_EQ(editingWidget(), widget);
    EXPECT_FALSE(statusLabel()->isVisible());
    // One WatchNode after clearing shows the new robot object was prepared.
    ASSERT_TRUE(waitUntil([&] { return sent(fb::AnyMessage_WatchNode).size() == 1; }));

    QSignalSpy events(window.get(), &Velkor::RovixPivraApplication::eventsReceived);
    peer->sendMessage(test::peer::eventsEmitted(kRobot, {{"pair_run", QVariant(QVariantList{0})}}));
    ASSERT_TRUE(waitUntil([&] { return events.size() >= 1; }));
    settle();
    // The relay to the new object is single too: one emitted event gives one eventsReceived.
    EXPECT_EQ(events.size(), 1);
}

// A send that finds the connection gone reports the robot removed before it
// returns (a robot handed over from a device manager that has just died):
// the window lets the robot go half-way through preparing it, and takes it
// again when it is reported once more.
TEST_F(RobotTracking, ConnectionLostWhilePreparingTheRobotLetsItGo)
{
    // The client's socket to the peer is found as a child of the endpoint.
    auto* socket = client->endpoint(kPeerId)->findChild<QTcpSocket*>();
    ASSERT_NE(socket, nullptr);
    // The first frame written ends the connection, as writing to a peer
    // that is gone does.
    bool lost = false;
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [&lost, socket] {
        // std::exchange returns the old flag, so only the first written frame aborts the socket.
        if (!std::exchange(lost, true))
            socket->abort();
    });
    // A Ready node in one nodesChanged makes the window start preparing it, and the first frame it
    // writes then ends the link.
    test::peer::Node node;
    node.id = kRobot;
    node.groupId = kGroup;
    node.status = fb::NodeStatus_Ready;
    node.name = QStringLiteral("R1");
    peer->sendMessage(test::peer::nodesChanged({node}));
    // Both the write and the endpoint's removal must be seen before checking that the window let
    // the robot go.
    ASSERT_TRUE(waitUntil([&] { return lost && !client->hasEndpoint(kPeerId); }));
    settle();
    EXPECT_TRUE(statusLabel()->isVisible());
    EXPECT_EQ(window->windowTitle(), "Untitled  [not connected]" + kTail);

    // Reconnecting and reporting Ready again brings the robot name back into the title.
    connectPeer();
    makeReady();
    EXPECT_FALSE(statusLabel()->isVisible());
    EXPECT_EQ(window->windowTitle(), "Untitled  on R1" + kTail);
}

// A later connectToDevice for kOther does not change which robot is wanted: an Available report
// for kOther still gets no lock.
TEST_F(RobotTracking, LaterUrlsDoNotReplaceTheWantedRobot)
{
    window->connectToDevice(kOther);
    report(kOther, fb::NodeStatus_Available);
    settle();
    EXPECT_TRUE(sent(fb::AnyMessage_LockNode).isEmpty());
}

// The robot's scratchpad follows the code: one update per edit, carrying the
// code shown, and none when only the tinted row changes.
TEST_F(RobotTracking, OneScratchpadUpdatePerEditNoneForASelection)
{
    makeReady();
    editProgram();
    ASSERT_TRUE(waitUntil([&] { return !sent(fb::AnyMessage_ScratchpadUpdate).isEmpty(); }));
    settle();
    auto* scene = editingWidget()->getScene();
    // updatesAfter clears frames, applies a change, waits up to 1000 ms for new code text and a
    // ScratchpadUpdate, then returns the updates sent; a change that alters no code just times
    // out.
    const auto updatesAfter = [&](const std::function<void()>& change) {
        peer->clearFrames();
        const QString before = codeView()->toPlainText();
        change();
        // New code is waited for; a selection has nothing to wait for.
        waitUntil(
            [&] {
                return codeView()->toPlainText() != before &&
                       !sent(fb::AnyMessage_ScratchpadUpdate).isEmpty();
            },
            1000);
        settle();
        return sent(fb::AnyMessage_ScratchpadUpdate);
    };

    // Selecting row 2 tints it but changes no code, so no update is expected.
    EXPECT_TRUE(updatesAfter([&] { scene->getSetRow(2)->setSoleSelection(); }).isEmpty());

    // Changing a value of row 0's first action card yields exactly one update whose text equals
    // the code view.
    auto updates = updatesAfter([&] { scene->getSetRow(0)->getActionBlock(0)->setValue(0, 0); });
    ASSERT_EQ(updates.size(), 1);
    EXPECT_EQ(QString::fromStdString(updates[0].table<fb::ScratchpadUpdate>()->text()->str()),
              codeView()->toPlainText());

    // Removing row 1 also gives one update carrying the shown code.
    updates = updatesAfter([&] { scene->getSetRow(1)->removeClicked(); });
    ASSERT_EQ(updates.size(), 1);
    EXPECT_EQ(QString::fromStdString(updates[0].table<fb::ScratchpadUpdate>()->text()->str()),
              codeView()->toPlainText());
}

TEST_F(RobotTracking, LoadAndRunSendsOneRunPerFollowedLoad)
{
    makeReady();
    editProgram();
    ASSERT_FALSE(codeView()->toPlainText().isEmpty());

    // Each press is waited for before the next, so each load is answered and followed by a run:
    // after press n there are n runs.
    for (int press = 1; press <= 3; ++press) {
        window->loadAndRun();
        ASSERT_TRUE(waitUntil([&] { return runCommands() == press; }));
    }
    const auto loads = sent(fb::AnyMessage_CompileAndLoadCodeOnVM);
    ASSERT_EQ(loads.size(), 3);
    EXPECT_EQ(QString::fromStdString(loads[0].table<fb::CompileAndLoadCodeOnVM>()->program()->str()),
              codeView()->toPlainText());

    // Three presses before any reply: only the last load is followed.
    peer->clearFrames();
    // Load replies are delayed 150 ms, so all three presses go out before any answer; three loads
    // are sent but only the last is followed by a run.
    peer->setReply(fb::AnyMessage_CompileAndLoadCodeOnVM, test::PeerReply::standard().delayed(150));
    window->loadAndRun();
    window->loadAndRun();
    window->loadAndRun();
    ASSERT_TRUE(waitUntil([&] { return runCommands() == 1; }));
    // Waits 400 ms on a condition that never holds, long enough for every delayed reply to arrive
    // and any extra run to appear.
    waitUntil([] { return false; }, 400);
    EXPECT_EQ(sent(fb::AnyMessage_CompileAndLoadCodeOnVM).size(), 3);
    EXPECT_EQ(runCommands(), 1);
}

TEST_F(RobotTracking, CodeGoesToTheScratchpadAndStopUnloadsTheProgram)
{
    // Without a robot, displayCode sends nothing.
    window->displayCode({"# init\n"}, -1);
    settle();
    EXPECT_TRUE(sent(fb::AnyMessage_ScratchpadUpdate).isEmpty());

    makeReady();
    peer->clearFrames();
    // With a robot, one displayCode call sends one ScratchpadUpdate whose text matches the code
    // view.
    window->displayCode({"# init\n", "onevent a\n"}, 1);
    ASSERT_TRUE(waitUntil([&] { return sent(fb::AnyMessage_ScratchpadUpdate).size() == 1; }));
    EXPECT_EQ(sent(fb::AnyMessage_ScratchpadUpdate)[0].table<fb::ScratchpadUpdate>()->text()->str(),
              codeView()->toPlainText().toStdString());

    // Stop sends both an empty CompileAndLoadCodeOnVM and a SetVMExecutionState with the Stop
    // command.
    window->stop();
    ASSERT_TRUE(waitUntil([&] { return sent(fb::AnyMessage_SetVMExecutionState).size() == 1; }));
    const auto loads = sent(fb::AnyMessage_CompileAndLoadCodeOnVM);
    ASSERT_EQ(loads.size(), 1);
    EXPECT_EQ(loads[0].table<fb::CompileAndLoadCodeOnVM>()->program()->str(), "");
    EXPECT_EQ(sent(fb::AnyMessage_SetVMExecutionState)[0].table<fb::SetVMExecutionState>()->command(),
              fb::VMExecutionStateCommand_Stop);
}

// The splitter takes its handle's width from the panes in proportion, so
// the sizes are compared within a few pixels.
TEST_F(RobotTracking, WideWindowGivesTheProgramTwoThirds)
{
    makeReady();
    EXPECT_EQ(window->orientation(), Qt::Horizontal);
    const QList<int> wide = window->sizes();
    ASSERT_EQ(wide.size(), 2);
    // 666 and 333 are two thirds and one third of the roughly 1000 pixels the panes share.
    EXPECT_NEAR(wide[0], 666, 5);
    EXPECT_NEAR(wide[1], 333, 5);
}

TEST_F(RobotTracking, TallWindowTurnsVertical)
{
    // At 700 by 1000 the window is taller than wide, so the splitter turns vertical; back at 1000
    // by 700 it is horizontal again.
    window->resize(700, 1000);
    settle();
    EXPECT_EQ(window->orientation(), Qt::Vertical);
    makeReady();
    const QList<int> tall = window->sizes();
    ASSERT_EQ(tall.size(), 2);
    EXPECT_NEAR(tall[0], 714, 5);
    EXPECT_NEAR(tall[1], 285, 5);

    window->resize(1000, 700);
    settle();
    EXPECT_EQ(window->orientation(), Qt::Horizontal);
}

TEST_F(RobotTracking, CancellingTheSaveQuestionKeepsTheWindowOpen)
{
    makeReady();
    editProgram();
    // The timer fires while close() waits on its modal save question and clicks Cancel, so close()
    // returns false, the window stays and the program stays modified.
    QTimer::singleShot(200, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->button(QMessageBox::Cancel)->click();
    });
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(editingWidget()->isModified());
}
