// Runs the QML tests against a local test device manager reached the way
// the launcher reaches its own: a client connected to it on loopback.
#include "DeviceManagerPeer.h"
#include "FakeZeroConfBackend.h"
#include "QmlPeerSide.h"
#include "RovixDeviceManagerClient.h"
#include "RovixDevicesModel.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>
#include <memory>

using namespace tovra;

class Setup : public QObject
{
    Q_OBJECT
public slots:
    // Called for each test file's engine; the device manager is reached
    // once for all of them.
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        if (!m_client)
            reachDeviceManager();
        QQmlContext* context = engine->rootContext();
        context->setContextProperty(QStringLiteral("client"), m_client.get());
        context->setContextProperty(QStringLiteral("robot"),
                                    m_client->node(QmlPeerSide::kWirelessRobot).get());
        context->setContextProperty(QStringLiteral("usbRobot"), m_client->node(QmlPeerSide::kUsbRobot).get());
        context->setContextProperty(QStringLiteral("peer"), &m_side);
        context->setContextProperty(QStringLiteral("rovixs"), m_model.get());
    }

    void cleanupTestCase()
    {
        // The lost connection releases the robots; the endpoint then goes
        // from the event loop.
        m_peer.close();
        test::DeviceManagerPeer::waitUntil([this] { return m_client->qml_localEndpoint() == nullptr; });
        m_model.reset();
        m_client.reset();
        test::DeviceManagerPeer::waitUntil([] { return false; }, 50);
    }

private:
    void reachDeviceManager()
    {
        qmlRegisterUncreatableType<RovixNode>("org.tovra", 1, 0, "RovixNode",
                                              "Robots come from device managers");
        // No other device manager of this machine may join in.
        FakeZeroConfBackend::install();
        m_client = std::make_unique<RovixDeviceManagerClient>();
        m_model = std::make_unique<RovixDevicesModel>(*m_client);
        if (!m_peer.listen())
            qFatal("the test device manager cannot listen");
        m_side.prepare();
        m_client->connectToRemoteEndpoint(QStringLiteral("127.0.0.1"), m_peer.port(), QByteArray());
        if (!test::DeviceManagerPeer::waitUntil([this] { return m_client->qml_localEndpoint() != nullptr; }))
            qFatal("the client did not reach the test device manager");
        m_side.reportInitialState();
        const auto endpoint = m_client->endpoint(QmlPeerSide::kManager);
        if (!test::DeviceManagerPeer::waitUntil([&] {
                return m_client->node(QmlPeerSide::kUsbRobot) &&
                       endpoint->donglesManager()->dongles().size() == 2;
            }))
            qFatal("the robots and dongles were not announced");
    }

    test::DeviceManagerPeer m_peer;
    QmlPeerSide m_side{m_peer};
    std::unique_ptr<RovixDeviceManagerClient> m_client;
    std::unique_ptr<RovixDevicesModel> m_model;
};

QUICK_TEST_MAIN_WITH_SETUP(dmclient_live_qml, Setup)

#include "qml_test_main.moc"
