// Runs the QML tests with a robot announced by a test device manager.
#include "DeviceManagerPeer.h"
#include "PeerMessages.h"
#include "RovixDeviceManagerClientEndpoint.h"
#include "RovixNode.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QTcpSocket>
#include <QtQuickTest>

using namespace tovra;

// What the robot's commands put on the wire, for the QML side to check.
class Wire : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString lastCommand MEMBER m_lastCommand NOTIFY lastCommandChanged)
public:
    void onFrame(const test::ReceivedFrame& frame)
    {
        m_lastCommand = QString::fromLatin1(fb::EnumNameAnyMessage(frame.type));
        emit lastCommandChanged();
    }

signals:
    void lastCommandChanged();

private:
    QString m_lastCommand;
};

class Setup : public QObject
{
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        qmlRegisterUncreatableType<RovixNode>("org.tovra", 1, 0, "RovixNode",
                                              "Robots come from device managers");
        if (!m_peer.listen())
            qFatal("the test device manager cannot listen");
        auto* socket = new QTcpSocket;
        m_endpoint = std::shared_ptr<RovixDeviceManagerClientEndpoint>(
            new RovixDeviceManagerClientEndpoint(socket, QStringLiteral("127.0.0.1")),
            [](QObject* object) { object->deleteLater(); });
        socket->connectToHost(m_peer.address(), m_peer.port());
        if (!m_peer.waitForConnection() || !m_peer.waitForFrames(1))
            qFatal("the endpoint did not connect");

        test::peer::Node robot;
        robot.id = m_robotId = QUuid::createUuid();
        robot.groupId = QUuid::createUuid();
        robot.status = fb::NodeStatus_Ready;
        robot.type = fb::NodeType_Rovix2Wireless;
        robot.name = QStringLiteral("Thymio");
        robot.capabilities = RovixNode::Rename | RovixNode::FirmwareUpgrade;
        m_peer.sendMessage(test::peer::nodesChanged({robot}));
        if (!test::DeviceManagerPeer::waitUntil([&] { return bool(m_endpoint->node(robot.id)); }))
            qFatal("the robot was not announced");

        connect(&m_peer, &test::DeviceManagerPeer::frameReceived, &m_wire, &Wire::onFrame);
        engine->rootContext()->setContextProperty(QStringLiteral("robot"), m_endpoint->node(robot.id).get());
        engine->rootContext()->setContextProperty(QStringLiteral("wire"), &m_wire);
    }

    void cleanupTestCase()
    {
        // The lost connection releases the robot; the endpoint then goes
        // from the event loop.
        m_peer.close();
        test::DeviceManagerPeer::waitUntil([this] { return !m_endpoint->node(m_robotId); });
        m_endpoint.reset();
        test::DeviceManagerPeer::waitUntil([] { return false; }, 50);
    }

private:
    test::DeviceManagerPeer m_peer;
    Wire m_wire;
    std::shared_ptr<RovixDeviceManagerClientEndpoint> m_endpoint;
    QUuid m_robotId;
};

QUICK_TEST_MAIN_WITH_SETUP(dmclient_live_qml, Setup)

#include "qml_test_main.moc"
