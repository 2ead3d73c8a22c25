#include "ConsoleCommands.h"
#include "DeviceManagerSimulator.h"
#include "QZeroConf.h"
#include "SimLogging.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHostInfo>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

namespace {

// Tells a launcher that another device manager holds the port.
constexpr int kExitPortTaken = 37;
constexpr quint16 kDefaultPort = 8596;

const char* kDescription = R"(Device-manager simulator: serves the device-manager protocol on TCP for
simulated robots, so that the suite can be used and tested without real
robots. It is not a device manager: it has no USB or wireless link and no
compiler. Programs sent to a robot are accepted without being compiled
(the answer is always success, and the log says so); run, pause and stop
only change the reported execution state; firmware upgrades and dongle
pairing are simulated.

Events on request: each line on standard input of the form
  emit [ROBOT-ID] EVENT [INTEGER...]
sends EVENT with the integers as values from that robot (every robot when
no id is given) to the clients that watch its events, e.g.
  emit pair_run 2

It listens on the loopback interface unless remote connections are
allowed, prints "listening on ADDRESS:PORT" once ready, publishes itself
by DNS-SD as "_tovra._tcp" when avahi-daemon runs, exits with code 37 when
the port is taken and quits when a local client asks it to.)";

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("rovix-device-manager"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.4.0"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(kDescription));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption port({"p", "port"}, "TCP port to listen on (0: any free one).", "port",
                                  QString::number(kDefaultPort));
    const QCommandLineOption robotOption("robot", "Simulate a robot with this id; repeat for more robots.",
                                         "id");
    const QCommandLineOption dongles("dongles", "Number of simulated wireless dongles.", "count", "1");
    const QCommandLineOption remote("allow-remote-connections",
                                    "Listen on every interface, not only loopback.");
    const QCommandLineOption password("password", "Password that clients on other machines must give.",
                                      "text");
    const QCommandLineOption noZeroconf("no-zeroconf", "Do not publish the device manager by DNS-SD.");
    const QCommandLineOption programs(
        "save-programs", "Also write each program loaded into a robot to <folder>/<robot id>.txt.", "folder");
    parser.addOptions({port, robotOption, dongles, remote, password, noZeroconf, programs});
    parser.process(app);

    bool portOk = false;
    const uint portNumber = parser.value(port).toUInt(&portOk);
    bool donglesOk = false;
    const int dongleCount = parser.value(dongles).toInt(&donglesOk);
    if (!portOk || portNumber > 65535 || !donglesOk || dongleCount < 0 || dongleCount > 16) {
        std::fprintf(stderr, "rovix-device-manager: invalid --port or --dongles\n");
        return 2;
    }

    tovra::sim::DeviceManagerSimulator::Options options;
    for (const QString& text : parser.values(robotOption)) {
        const QUuid id = QUuid::fromString(text);
        if (id.isNull()) {
            std::fprintf(stderr, "rovix-device-manager: not a robot id: %s\n", qPrintable(text));
            return 2;
        }
        options.robots.append(id);
    }
    if (options.robots.isEmpty())
        options.robots.append(QUuid::createUuid());
    options.dongles = dongleCount;
    options.password = parser.value(password);
    options.programFolder = parser.value(programs);

    tovra::sim::DeviceManagerSimulator simulator(options);
    const QHostAddress address = parser.isSet(remote) ? QHostAddress::Any : QHostAddress::LocalHost;
    if (!simulator.listen(address, quint16(portNumber))) {
        const bool taken = simulator.server().serverError() == QAbstractSocket::AddressInUseError;
        std::fprintf(stderr, "rovix-device-manager: cannot listen on port %u: %s\n", portNumber,
                     qPrintable(simulator.server().errorString()));
        return taken ? kExitPortTaken : 1;
    }
    const quint16 actualPort = simulator.server().serverPort();
    QTextStream(stdout) << "listening on " << address.toString() << ":" << actualPort << Qt::endl;
    qCInfo(simLog) << "device manager" << simulator.id().toString() << "with" << options.robots.size()
                   << "simulated robot(s)";

    QZeroConf zeroconf;
    if (!parser.isSet(noZeroconf)) {
        zeroconf.addServiceTxtRecord("uuid", simulator.id().toByteArray());
        // No WebSocket is served.
        zeroconf.addServiceTxtRecord("ws-port", "0");
        QObject::connect(&zeroconf, &QZeroConf::error, [](QZeroConf::error_t error) {
            qCInfo(simLog) << "not published by DNS-SD:" << error;
        });
        QObject::connect(&zeroconf, &QZeroConf::servicePublished,
                         [](const QString& name) { qCInfo(simLog) << "published by DNS-SD as" << name; });
        zeroconf.startServicePublish(
            QStringLiteral("Rovix device manager simulator on %1").arg(QHostInfo::localHostName()),
            QStringLiteral("_tovra._tcp"), QString(), actualPort);
    }

    tovra::sim::ConsoleCommands console;
    QObject::connect(&console, &tovra::sim::ConsoleCommands::emitRequested,
                     [&simulator](const QUuid& robot, const QString& event, const QVariantList& values) {
                         if (!simulator.emitEvent(robot, event, values))
                             qCWarning(simLog) << "no robot" << robot.toString();
                     });
    // Answer the shutdown request before going.
    QObject::connect(&simulator, &tovra::sim::DeviceManagerSimulator::shutdownRequested, &app,
                     [] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); });
    return app.exec();
}
