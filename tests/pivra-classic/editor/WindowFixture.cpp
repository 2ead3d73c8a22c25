/*
 * Builds, for each window test, an in-process device manager peer, a client connected to it and a
 * main window following kRobot, with the editor's save, open and warning dialogs answered from
 * fields of the fixture. SetUp keeps a fixed order: the dialogs are replaced before the window
 * exists, the peer listens before the client connects, and the client exists before the window
 * that is given its pointer. report, makeReady and editProgram build on one another to bring the
 * window to a robot that is ready and a program that is edited. The other helpers find widgets
 * among the window's children by type, or read the frames the peer received.
 */
#include "WindowFixture.h"

#include "EditorDialogs.h"
#include "KeshEditor.h"
#include "PeerMessages.h"
#include "RovixVisualProgramming.h"

#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QStandardPaths>

using namespace tovra;

const QUuid WindowFixture::kRobot{QStringLiteral("{6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70}")};
const QUuid WindowFixture::kOther{QStringLiteral("{0b3e2c1d-1111-4222-8333-944455566677}")};
const QUuid WindowFixture::kGroup{QStringLiteral("{c0ffee00-1111-4222-8333-944455566677}")};
const QUuid WindowFixture::kPeerId{QStringLiteral("{aaaaaaaa-1111-4222-8333-944455566677}")};

void WindowFixture::SetUp()
{
    // Test mode and the cleared settings start every test with no saved window place.
    QStandardPaths::setTestModeEnabled(true);
    QSettings().clear();
    // Each dialog hook records the start path it was given in dialogStarts and answers with
    // whatever saveAnswer or openAnswer holds at that moment; warnings are kept as "title: text".
    Velkor::EditorDialogs::replace({
        [this](const QString& start) {
            dialogStarts << start;
            return saveAnswer;
        },
        [this](const QString& start) {
            dialogStarts << start;
            return openAnswer;
        },
        [this](const QString& title, const QString& text) { warnings << title + ": " + text; },
    });
    peer = std::make_unique<test::DeviceManagerPeer>();
    // The client below connects to this port, so the peer must already be listening.
    ASSERT_TRUE(peer->listen());
    client = std::make_unique<RovixDeviceManagerClient>();
    window = std::make_unique<Velkor::RovixPivraApplication>(client.get(), kRobot);
    window->show();
    connectPeer();
}

void WindowFixture::TearDown()
{
    // The window holds a raw pointer to the client, and the client a connection to the peer, so
    // they are destroyed in this order.
    window.reset();
    client.reset();
    peer.reset();
    // Lets events queued by the destruction run before the hooks that capture this fixture are
    // removed.
    settle();
    Velkor::EditorDialogs::replace({});
}

void WindowFixture::connectPeer()
{
    test::peer::Handshake reply;
    reply.uuid = kPeerId;
    peer->setHandshakeReply(reply);
    client->connectToRemoteEndpoint(QStringLiteral("127.0.0.1"), peer->port(), QByteArray());
    // The client lists the endpoint under the uuid the handshake gave, so this waits up to 5000 ms
    // for kPeerId.
    ASSERT_TRUE(waitUntil([&] { return client->hasEndpoint(reply.uuid); }));
}

void WindowFixture::report(const QUuid& id, fb::NodeStatus status, const QString& name)
{
    test::peer::Node node;
    node.id = id;
    node.groupId = kGroup;
    node.status = status;
    node.name = name;
    peer->sendMessage(test::peer::nodesChanged({node}));
    // A Disconnected robot counts as received once the client no longer lists it; any other status
    // once it is listed with that status, as in report(kRobot, NodeStatus_Ready) waiting for
    // status() == Ready.
    ASSERT_TRUE(waitUntil([&] {
        const auto listed = client->node(id);
        return status == fb::NodeStatus_Disconnected ? !listed : listed && listed->status() == int(status);
    }));
    // Gives the window 100 ms to react to the change.
    settle();
}

void WindowFixture::makeReady()
{
    report(kRobot, fb::NodeStatus_Ready);
    // The editing widget is created only in answer to the ready robot, so this waits for it.
    ASSERT_TRUE(waitUntil([&] { return editingWidget() != nullptr; }));
}

void WindowFixture::editProgram()
{
    QFile file(QStringLiteral(ROVIX_EDITOR_TEST_DATA "/three-rows.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    ASSERT_TRUE(document.setContent(&file));
    editingWidget()->loadFromDom(document, false);
    // A program loaded with false must leave the widget marked modified, as if edited by hand.
    ASSERT_TRUE(editingWidget()->isModified());
}

QLabel* WindowFixture::statusLabel() const
{
    // The status label is taken to be the first label that both wraps words and is centred;
    // nullptr if there is none.
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->wordWrap() && label->alignment() == Qt::AlignCenter)
            return label;
    return nullptr;
}

Velkor::KeshEditor* WindowFixture::codeView() const
{
    return window->findChild<Velkor::KeshEditor*>();
}

Velkor::RovixPivra::RovixVisualProgramming* WindowFixture::editingWidget() const
{
    return window->findChild<Velkor::RovixPivra::RovixVisualProgramming*>();
}

QVector<test::ReceivedFrame> WindowFixture::sent(fb::AnyMessage type) const
{
    return peer->framesOf(type);
}

int WindowFixture::runCommands() const
{
    int runs = 0;
    // A bool adds 0 or 1, so frames Run, Stop, Run count 2.
    for (const auto& frame : sent(fb::AnyMessage_SetVMExecutionState))
        runs += frame.table<fb::SetVMExecutionState>()->command() == fb::VMExecutionStateCommand_Run;
    return runs;
}
