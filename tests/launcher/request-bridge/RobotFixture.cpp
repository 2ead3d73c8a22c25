/*
 * Opens connections to an in-process test device manager and has it announce one robot on each,
 * handing that robot to QML. The fixture shares ownership of every endpoint and robot until
 * release. connectRobot waits on each step through DeviceManagerPeer::waitUntil and returns null
 * if a wait ends unmet. answerStopWith sets how the peer replies to the execution-state message.
 */
#include "RobotFixture.h"

#include "PeerMessages.h"

#include <QQmlEngine>
#include <QTcpSocket>

using namespace tovra;

void RobotFixture::release()
{
    m_peer.close();
    m_robots.clear();
    m_endpoints.clear();
    // The condition is never true, so this runs the event loop for the full 50 ms, letting the
    // deleteLater calls of the endpoint deleters take effect.
    test::DeviceManagerPeer::waitUntil([] { return false; }, 50);
}

QObject* RobotFixture::connectRobot()
{
    // Listens once the application object exists; the fixture itself is
    // made before it.
    if (!m_listening && !(m_listening = m_peer.listen()))
        return nullptr;
    auto* socket = new QTcpSocket;
    // The deleter calls deleteLater instead of delete, so the endpoint is destroyed from the event
    // loop.
    auto endpoint = std::shared_ptr<RovixDeviceManagerClientEndpoint>(
        new RovixDeviceManagerClientEndpoint(socket, QStringLiteral("127.0.0.1")),
        [](QObject* object) { object->deleteLater(); });
    m_endpoints.push_back(endpoint);
    // Counted before connecting: a frame beyond this count shows the new endpoint has reached the
    // peer.
    const int framesBefore = m_peer.frames().size();
    socket->connectToHost(m_peer.address(), m_peer.port());
    if (!test::DeviceManagerPeer::waitUntil([&] { return m_peer.frames().size() > framesBefore; }))
        return nullptr;

    test::peer::Node robot;
    robot.id = QUuid::createUuid();
    robot.status = fb::NodeStatus_Ready;
    robot.type = fb::NodeType_Rovix2;
    robot.name = QStringLiteral("Thymio");
    m_peer.sendMessage(test::peer::nodesChanged({robot}));
    if (!test::DeviceManagerPeer::waitUntil([&] { return bool(endpoint->node(robot.id)); }))
        return nullptr;
    auto node = endpoint->node(robot.id);
    m_robots.push_back(node);
    // The robot is owned through shared_ptr, so QML must never delete it.
    QQmlEngine::setObjectOwnership(node.get(), QQmlEngine::CppOwnership);
    return node.get();
}

void RobotFixture::answerStopWith(int code)
{
    // 0 completes the stop, a negative code gets no reply, and a positive code becomes that error
    // code.
    if (code == 0)
        m_peer.setReply(fb::AnyMessage_SetVMExecutionState, test::PeerReply::complete());
    else if (code < 0)
        m_peer.setReply(fb::AnyMessage_SetVMExecutionState, test::PeerReply::none());
    else
        m_peer.setReply(fb::AnyMessage_SetVMExecutionState, test::PeerReply::error(uint32_t(code)));
}
