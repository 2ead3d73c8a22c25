/*
 * Checks how the editor reads a request to connect. It covers ConnectionUrl::parse on
 * tovra:connect-to-device URLs, TovraApplication turning a file-open event carrying such a URL
 * into signals, and EditorCommandLine reading its options and a password variable. Each urlRules
 * row gives a URL and every field parse should yield; rows without an endpoint carry an empty host
 * and port -1, which are then not checked. main builds a real TovraApplication before running the
 * tests, because the event tests cast qApp to it and send events to it. The command-line test sets
 * or clears the password variable for each row.
 */
#include "ConnectionUrl.h"
#include "EditorCommandLine.h"
#include "TovraApplication.h"

#include <QFileOpenEvent>
#include <QSignalSpy>
#include <QtTest>

using tovra::ConnectionUrl;

namespace {
// Fixed robot ids. kOther only appears in rows where it must lose to kRobot.
const QString kRobot = QStringLiteral("{6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70}");
const QString kOther = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
} // namespace

class ConnectionUrlTest : public QObject
{
    Q_OBJECT

private slots:
    void urlRules_data();
    void urlRules();
    void applicationAsksForTheDeviceManagerBeforeTheRobot();
    void applicationIgnoresOtherUrlsAndFiles();
    void commandLine_data();
    void commandLine();
};

void ConnectionUrlTest::urlRules_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("hasEndpoint");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<bool>("hasUuid");
    QTest::addColumn<QUuid>("uuid");

    const QUuid robot(kRobot);
    QTest::newRow("all three")
        << "tovra:connect-to-device?endpoint=tcp%3A%2F%2F192.168.1.5%3A8596&password=&uuid=" + kRobot << true
        << true << "192.168.1.5" << 8596 << QByteArray() << true << robot;
    // QUuid also reads the form without braces and gives the same id.
    QTest::newRow("uuid without braces")
        << "tovra:connect-to-device?uuid=6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70" << true << false << "" << -1
        << QByteArray() << true << robot;
    QTest::newRow("only uuid") << "tovra:connect-to-device?uuid=" + kRobot << true << false << "" << -1
                               << QByteArray() << true << robot;
    // The URL is accepted, but a password with no endpoint is left empty.
    QTest::newRow("password alone is not read") << "tovra:connect-to-device?password=secret" << true << false
                                                << "" << -1 << QByteArray() << false << QUuid();
    // A uuid key with an unreadable value sets hasUuid yet leaves the null QUuid.
    QTest::newRow("malformed uuid gives the null id") << "tovra:connect-to-device?uuid=robot-7" << true
                                                      << false << "" << -1 << QByteArray() << true << QUuid();
    // For a repeated key the first value is kept, unlike the command line, where the last wins.
    QTest::newRow("first of repeated keys") << "tovra:connect-to-device?uuid=" + kRobot + "&uuid=" + kOther
                                            << true << false << "" << -1 << QByteArray() << true << robot;
    // A literal plus stays a plus, not a space as in form encoding.
    QTest::newRow("plus stays plus") << "tovra:connect-to-device?endpoint=tcp://h:1&password=a+b" << true
                                     << true << "h" << 1 << QByteArray("a+b") << false << QUuid();
    QTest::newRow("encoded plus") << "tovra:connect-to-device?endpoint=tcp://h:1&password=a%2Bb" << true
                                  << true << "h" << 1 << QByteArray("a+b") << false << QUuid();
    // The percent-escapes are decoded as UTF-8 bytes, giving the UTF-8 of "été€".
    QTest::newRow("non-ASCII password as UTF-8")
        << "tovra:connect-to-device?endpoint=tcp://h:1&password=%C3%A9t%C3%A9%E2%82%AC" << true << true << "h"
        << 1 << QStringLiteral("été€").toUtf8() << false << QUuid();
    // The escaped ampersand is decoded only after the query is split into keys, so no uuid key
    // appears.
    QTest::newRow("encoded ampersand in password")
        << "tovra:connect-to-device?endpoint=tcp://h:1&password=x%26uuid%3D1" << true << true << "h" << 1
        << QByteArray("x&uuid=1") << false << QUuid();
    // QUrl lowercases the scheme, so capitals are accepted. The path is matched exactly, case
    // included, and a leading slash or the authority form is refused.
    QTest::newRow("scheme in capitals") << "TOVRA:connect-to-device?uuid=" + kRobot << true << false << ""
                                        << -1 << QByteArray() << true << robot;
    QTest::newRow("path in other case") << "tovra:Connect-To-Device?uuid=" + kRobot << false << false << ""
                                        << -1 << QByteArray() << false << QUuid();
    QTest::newRow("leading slash") << "tovra:/connect-to-device?uuid=" + kRobot << false << false << "" << -1
                                   << QByteArray() << false << QUuid();
    QTest::newRow("written as authority") << "tovra://connect-to-device?uuid=" + kRobot << false << false
                                          << "" << -1 << QByteArray() << false << QUuid();
    QTest::newRow("other scheme") << "http:connect-to-device?uuid=" + kRobot << false << false << "" << -1
                                  << QByteArray() << false << QUuid();
}

void ConnectionUrlTest::urlRules()
{
    QFETCH(QString, url);
    QFETCH(bool, accepted);
    QFETCH(bool, hasEndpoint);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QByteArray, password);
    QFETCH(bool, hasUuid);
    QFETCH(QUuid, uuid);

    const ConnectionUrl parsed = ConnectionUrl::parse(QUrl(url));
    QCOMPARE(parsed.isConnectionUrl, accepted);
    QCOMPARE(parsed.hasEndpoint, hasEndpoint);
    // Host and port are checked only where an endpoint is expected.
    if (hasEndpoint) {
        QCOMPARE(parsed.endpoint.scheme(), QStringLiteral("tcp"));
        QCOMPARE(parsed.endpoint.host(), host);
        QCOMPARE(parsed.endpoint.port(), port);
    }
    QCOMPARE(parsed.password, password);
    QCOMPARE(parsed.hasUuid, hasUuid);
    QCOMPARE(parsed.uuid, uuid);
}

void ConnectionUrlTest::applicationAsksForTheDeviceManagerBeforeTheRobot()
{
    // qApp is the TovraApplication built in main, so the cast gives a usable pointer.
    auto* app = qobject_cast<tovra::TovraApplication*>(qApp);
    QStringList order;
    QUrl endpoint;
    QByteArray password;
    QUuid robot;
    // The lambdas capture these locals by reference. Both connections are dropped at the end,
    // since the application outlives them.
    auto c1 = connect(app, &tovra::TovraApplication::endpointConnectionRequest, this,
                      [&](const QUrl& url, const QByteArray& bytes) {
                          order << "endpoint";
                          endpoint = url;
                          password = bytes;
                      });
    auto c2 = connect(app, &tovra::TovraApplication::deviceConnectionRequest, this, [&](QUuid id) {
        order << "uuid";
        robot = id;
    });

    QFileOpenEvent event(QUrl(
        "tovra:connect-to-device?endpoint=tcp%3A%2F%2F192.168.1.5%3A31000&password=p%2Bw&uuid=" + kRobot));
    // sendEvent delivers synchronously, so both signals have fired before the compare. The
    // endpoint must come before the uuid, so the device manager is reached before the robot is
    // asked for.
    QCoreApplication::sendEvent(app, &event);
    QCOMPARE(order, QStringList({"endpoint", "uuid"}));
    QCOMPARE(endpoint, QUrl("tcp://192.168.1.5:31000"));
    // The escaped plus in the URL reaches the signal as a literal plus.
    QCOMPARE(password, QByteArray("p+w"));
    QCOMPARE(robot, QUuid(kRobot));

    disconnect(c1);
    disconnect(c2);
}

void ConnectionUrlTest::applicationIgnoresOtherUrlsAndFiles()
{
    auto* app = qobject_cast<tovra::TovraApplication*>(qApp);
    QSignalSpy endpoints(app, &tovra::TovraApplication::endpointConnectionRequest);
    QSignalSpy robots(app, &tovra::TovraApplication::deviceConnectionRequest);

    // A plain file path, an authority-form URL and a password-only URL must each give no signal.
    QFileOpenEvent file(QStringLiteral("/tmp/connect-to-device.kesh"));
    QCoreApplication::sendEvent(app, &file);
    QFileOpenEvent authority(QUrl("tovra://connect-to-device?endpoint=tcp://h:1&uuid=" + kRobot));
    QCoreApplication::sendEvent(app, &authority);
    QFileOpenEvent passwordOnly(QUrl("tovra:connect-to-device?password=x"));
    QCoreApplication::sendEvent(app, &passwordOnly);

    QCOMPARE(endpoints.count(), 0);
    QCOMPARE(robots.count(), 0);
}

void ConnectionUrlTest::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("environment"); // null: the variable is not set
    QTest::addColumn<QUuid>("uuid");
    QTest::addColumn<QUrl>("endpoint");
    QTest::addColumn<QByteArray>("password");

    const QStringList endpoint{"--endpoint", "tcp://127.0.0.1:8596"};
    QTest::newRow("nothing") << QStringList() << QByteArray() << QUuid() << QUrl() << QByteArray();
    // A repeated --uuid keeps the last value.
    QTest::newRow("last uuid wins") << QStringList({"--uuid", kOther, "--uuid", kRobot}) << QByteArray()
                                    << QUuid(kRobot) << QUrl() << QByteArray();
    QTest::newRow("malformed uuid") << QStringList({"--uuid", "robot"}) << QByteArray() << QUuid() << QUrl()
                                    << QByteArray();
    // A password given without an endpoint is dropped.
    QTest::newRow("password without endpoint")
        << QStringList({"--password", "secret"}) << QByteArray() << QUuid() << QUrl() << QByteArray();
    QTest::newRow("endpoint and password")
        << QStringList({"--endpoint", "tcp://127.0.0.1:8596", "--password", "p\u00e4ss", "--uuid", kRobot})
        << QByteArray() << QUuid(kRobot) << QUrl("tcp://127.0.0.1:8596")
        << QStringLiteral("p\u00e4ss").toUtf8();
    QTest::newRow("password from the environment")
        << endpoint << QStringLiteral("K7\u00e9PQ2").toUtf8() << QUuid() << QUrl("tcp://127.0.0.1:8596")
        << QStringLiteral("K7\u00e9PQ2").toUtf8();
    // An explicit --password wins over the variable. An empty one still wins and gives an empty
    // password.
    QTest::newRow("option before the environment")
        << endpoint + QStringList({"--password", "given"}) << QByteArray("inherited") << QUuid()
        << QUrl("tcp://127.0.0.1:8596") << QByteArray("given");
    QTest::newRow("empty option before the environment")
        << endpoint + QStringList({"--password", ""}) << QByteArray("inherited") << QUuid()
        << QUrl("tcp://127.0.0.1:8596") << QByteArray();
    // The variable is ignored when no endpoint is given.
    QTest::newRow("environment without endpoint")
        << QStringList() << QByteArray("inherited") << QUuid() << QUrl() << QByteArray();
}

void ConnectionUrlTest::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, environment);
    QFETCH(QUuid, uuid);
    QFETCH(QUrl, endpoint);
    QFETCH(QByteArray, password);

    const char* variable = Velkor::EditorCommandLine::kPasswordVariable;
    if (environment.isNull())
        qunsetenv(variable);
    else
        qputenv(variable, environment);
    Velkor::EditorCommandLine commandLine;
    // The parser takes the program name first, as in argv.
    QVERIFY(commandLine.parser().parse(QStringList("RovixPivraClassic") + arguments));
    QCOMPARE(commandLine.uuid(), uuid);
    QCOMPARE(commandLine.endpoint(), endpoint);
    QCOMPARE(commandLine.password(), password);
    // Cleared so the variable doesn't reach later tests.
    qunsetenv(variable);
}

int main(int argc, char** argv)
{
    // The tests need a TovraApplication as qApp, so it is made here before the runner starts.
    tovra::TovraApplication app(argc, argv);
    ConnectionUrlTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ConnectionUrlTest.moc"
