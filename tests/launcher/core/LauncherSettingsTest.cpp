// The utilities object's settings, platform answers, DNS-SD status and
// remote-connection requests.

#include "FakeZeroConfBackend.h"
#include "Launcher.h"
#include "RemoteConnectionRequest.h"
#include "RovixDeviceManagerClient.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

using tovra::Launcher;

// Holds what a script hands it without keeping it alive.
class Probe : public QObject
{
    Q_OBJECT
public:
    // Because tracked is a QPointer, it reads null once the object is destroyed; the collection
    // test relies on that to see the request go.
    Q_INVOKABLE void track(QObject* object) { tracked = object; }
    QPointer<QObject> tracked;
};

class LauncherSettingsTest : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so the settings path set in initTestCase stays valid for
    // every test.
    QTemporaryDir m_config;

    // Opens the store under the same organisation and application names the Launcher uses, so
    // tests can seed and inspect the keys it reads and writes.
    static QSettings store()
    {
        return QSettings(Launcher::kSettingsOrganisation, Launcher::kSettingsApplication);
    }

private slots:
    void initTestCase()
    {
        // QSettings objects built after this call look for user-scope native settings in the
        // temporary directory, so no test reads or writes the real user's settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
        FakeZeroConfBackend::install();
    }

    // Clearing before each test gives every test an empty store; defaultsWithoutStore and
    // settersStoreOnlyThroughWriteSettings depend on that.
    void init() { store().clear(); }

    void defaultsWithoutStore()
    {
        // No device manager client is passed; the settings and platform answers need none.
        Launcher launcher(nullptr);
        QCOMPARE(launcher.getUseLocalBrowser(), false);
        QCOMPARE(launcher.getAllowRemoteConnections(), true);
        // Reading wrote nothing.
        QVERIFY(store().allKeys().isEmpty());
    }

    void storedValuesAreRead()
    {
        store().setValue(QStringLiteral("mainwindowuseLocalBrowser3"), true);
        store().setValue(QStringLiteral("allowRemoteConnections"), false);
        Launcher launcher(nullptr);
        QCOMPARE(launcher.getUseLocalBrowser(), true);
        QCOMPARE(launcher.getAllowRemoteConnections(), false);
    }

    void changeSignals()
    {
        Launcher launcher(nullptr);
        QSignalSpy remote(&launcher, &Launcher::remoteConnectionsAllowedChanged);
        QSignalSpy zeroconf(&launcher, &Launcher::zeroconfStatusChanged);

        // The store is empty, so remote connections start allowed and setting true changes
        // nothing; only real changes emit: true to false gives 1, false again stays 1, back to
        // true gives 2.
        launcher.setAllowRemoteConnections(true);
        QCOMPARE(remote.count(), 0);
        launcher.setAllowRemoteConnections(false);
        QCOMPARE(remote.count(), 1);
        launcher.setAllowRemoteConnections(false);
        QCOMPARE(remote.count(), 1);
        launcher.setAllowRemoteConnections(true);
        QCOMPARE(remote.count(), 2);

        // Toggling the local browser emits neither signal, and the last value set, true, is the
        // one kept.
        launcher.setUseLocalBrowser(true);
        launcher.setUseLocalBrowser(false);
        launcher.setUseLocalBrowser(true);
        QCOMPARE(remote.count(), 2);
        QCOMPARE(zeroconf.count(), 0);
        QCOMPARE(launcher.getUseLocalBrowser(), true);
    }

    void settersStoreOnlyThroughWriteSettings()
    {
        {
            Launcher launcher(nullptr);
            launcher.setUseLocalBrowser(true);
            launcher.setAllowRemoteConnections(false);
            // Setters alone leave the store empty; only writeSettings persists, and the inner
            // block destroys the launcher before the store is read back.
            QVERIFY(store().allKeys().isEmpty());
            launcher.writeSettings();
        }
        QSettings settings = store();
        // Exactly two keys: writeSettings adds nothing beyond the two values.
        QCOMPARE(settings.allKeys().size(), 2);
        QCOMPARE(settings.value(QStringLiteral("mainwindowuseLocalBrowser3")).toBool(), true);
        QCOMPARE(settings.value(QStringLiteral("allowRemoteConnections")).toBool(), false);

        // A fresh Launcher reads back what the first one wrote.
        Launcher again(nullptr);
        QCOMPARE(again.getUseLocalBrowser(), true);
        QCOMPARE(again.getAllowRemoteConnections(), false);
    }

    void writeSettingsWritesBothDefaults()
    {
        Launcher launcher(nullptr);
        // With no setter called, writeSettings still writes both keys, with the defaults false and
        // true.
        launcher.writeSettings();
        QSettings settings = store();
        QCOMPARE(settings.value(QStringLiteral("mainwindowuseLocalBrowser3")).toBool(), false);
        QCOMPARE(settings.value(QStringLiteral("allowRemoteConnections")).toBool(), true);
    }

    void platformAnswersForLinux()
    {
        Launcher launcher(nullptr);
        // These answers follow the build platform, so this test expects a Linux build.
        QVERIFY(launcher.platformIsLinux());
        QVERIFY(launcher.platformHasSerialPorts());
        QVERIFY(!launcher.platformIsOsX());
        QVERIFY(!launcher.platformIsIos());
        QVERIFY(!launcher.platformIsAndroid());
    }

    void relaysTheDnsSdStatus()
    {
        tovra::RovixDeviceManagerClient client;
        Launcher launcher(&client);
        auto* browser = FakeZeroConfBackend::of(&client);
        QVERIFY(browser);
        // Before any failure the launcher reports exactly what the client reports.
        QCOMPARE(launcher.isZeroconfRunning(), client.isZeroconfBrowserConnected());
        QSignalSpy status(&launcher, &Launcher::zeroconfStatusChanged);
        // One browser failure emits zeroconfStatusChanged once, after which the launcher reports
        // DNS-SD as not running.
        browser->fail(QZeroConf::browserFailed);
        QCOMPARE(status.count(), 1);
        QCOMPARE(launcher.isZeroconfRunning(), false);
    }

    void connectToServerDoesNotStart()
    {
        QTcpServer server;
        // Port 0 lets the system choose a free port, read back through serverPort().
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        Launcher launcher(nullptr);
        tovra::RemoteConnectionRequest* request =
            launcher.connectToServer(QStringLiteral("127.0.0.1"), server.serverPort(), QByteArray());
        QVERIFY(request);
        QCOMPARE(QQmlEngine::objectOwnership(request), QQmlEngine::JavaScriptOwnership);
        // No connection within 300 ms shows that connectToServer only builds the request; start()
        // is what connects.
        QVERIFY(!server.waitForNewConnection(300));
        request->start();
        QVERIFY(server.waitForNewConnection(5000));
    }

    // The dialog keeps no reference to the request once it started it: the
    // garbage collector must not take it while it connects, and may once it
    // ended.
    void requestOutlivesCollectionWhileConnecting()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        QQmlEngine engine;
        Launcher launcher(nullptr);
        Probe probe;
        engine.rootContext()->setContextProperty(QStringLiteral("Utils"), &launcher);
        engine.rootContext()->setContextProperty(QStringLiteral("Probe"), &probe);
        QQmlComponent component(&engine);
        // The script keeps no variable once connect returns, so the engine holds no reference;
        // Probe.track only lets the test watch the request.
        component.setData("import QtQml 2.12\n"
                          "QtObject {\n"
                          "  function connect(port) {\n"
                          "    var request = Utils.connectToServer('127.0.0.1', port, '');\n"
                          "    request.start();\n"
                          "    Probe.track(request);\n"
                          "  }\n"
                          "}\n",
                          QUrl());
        std::unique_ptr<QObject> dialog(component.create());
        QVERIFY2(dialog, qPrintable(component.errorString()));
        QMetaObject::invokeMethod(dialog.get(), "connect", Q_ARG(QVariant, int(server.serverPort())));
        QVERIFY(server.waitForNewConnection(5000));
        // Holding the server end keeps the connection open until the test aborts it.
        std::unique_ptr<QTcpSocket> peer(server.nextPendingConnection());

        QPointer<tovra::RemoteConnectionRequest> request =
            qobject_cast<tovra::RemoteConnectionRequest*>(probe.tracked);
        QVERIFY(request);
        // Collect, then flush deferred deletions, so an object the collector released is destroyed
        // before the pointer is checked.
        engine.collectGarbage();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(request);

        QSignalSpy error(request.data(), &tovra::RemoteConnectionRequest::error);
        // Aborting the server end makes the request fail; after its error signal it may be
        // collected.
        peer->abort();
        QVERIFY(error.wait(5000));
        // Collection may take more than one round, so each poll collects and flushes again until
        // the pointer clears or 5 s pass.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                engine.collectGarbage();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return request.isNull();
            }(),
            5000);
    }
};

QTEST_MAIN(LauncherSettingsTest)
#include "LauncherSettingsTest.moc"
