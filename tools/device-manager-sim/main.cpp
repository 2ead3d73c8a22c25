/*
 * Starts the device-manager simulator from options merged from two sources: the command line, and
 * the words of the ROVIX_DM_SIM_OPTIONS environment variable, each parsed by its own
 * QCommandLineParser built from one option list. OptionSources gives each option from the command
 * line when set there, else from the environment. main checks every number, fills
 * DeviceManagerSimulator::Options, and plugs robots and dongles, adding one robot and by default
 * one dongle when none are given. It then listens, prints the address and any made-up password,
 * and publishes by DNS-SD unless told not to. Console commands on standard input and a local
 * shutdown request drive the simulator while the Qt event loop runs.
 */
#include "ConsoleCommands.h"
#include "DebugOutput.h"
#include "DeviceManagerSimulator.h"
#include "FileSizeLimit.h"
#include "OptionWords.h"
#include "Password.h"
#include "QZeroConf.h"
#include "SimLogging.h"
#include "SimulatorLimits.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHostInfo>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

namespace {

// Tells a launcher that another device manager holds the port.
constexpr int kExitPortTaken = 37;
// Returned by usageError for every option that cannot be parsed or is out of range.
constexpr int kExitUsage = 2;
constexpr quint16 kDefaultPort = 8596;
// Upper bound for --dongles, which must lie in 0..16.
constexpr int kMaxDongleCount = 16;

// Its value is split into words and parsed by a second parser, separate from the command line's.
const char* kOptionsVariable = "ROVIX_DM_SIM_OPTIONS";
const char* kPasswordVariable = "ROVIX_DM_PASSWORD";

const char* kDescription = R"(Device-manager simulator: serves the device-manager protocol on TCP for
simulated robots, so that the suite can be used and tested without real
robots. It is not a device manager: it has no USB or wireless link and no
compiler. Programs sent to a robot are accepted without being compiled
(the answer is always success, and the log says so); run, pause and stop
only change the reported execution state; firmware upgrades and dongle
pairing are simulated. It does not serve WebSocket: --ws-port only sets the
port it reports.

Robots (--robot, repeatable; one simulated robot when none is given):
  ID[,type=usb|wireless|simulated|dummy][,name=TEXT][,group=GROUP-ID]
    [,caps=rename+stop+firmware|none][,fw=VERSION][,fw-available=VERSION]
  type: a Rovix 2 on a USB cable, a wireless Rovix 2, a simulated robot
  (the default) or a dummy node. Robots given the same GROUP-ID share one
  group; without one a robot is alone in its own. caps defaults to all
  three; fw and fw-available default to 14 and 15. A name cannot hold a
  comma. After a firmware upgrade the robot restarts on fw-available.
  e.g. --robot '{6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70},type=usb,name=Blue,fw=12,fw-available=13'

Wireless dongles (--dongle, repeatable; --dongles adds unnamed ones):
  ID[,dongle-id=NUMBER][,network=NUMBER][,channel=0..2]
  numbers are decimal or 0x-prefixed hexadecimal; a dongle is on the
  factory network 0x404F, channel 0, unless told otherwise.

Console: each line on standard input is one command:
  emit [ROBOT-ID] EVENT [INTEGER...]   send EVENT from that robot (every
                                       robot when no id is given) to the
                                       clients that watch its events
  plug robot ROBOT                     a robot appears (ROBOT as --robot)
  unplug robot ROBOT-ID                a robot goes
  plug dongle DONGLE                   a dongle appears (DONGLE as --dongle)
  unplug dongle DONGLE-ID              a dongle goes
  pairing ok|dongle-error|robot-error  how later pairing requests end
Each command is answered on standard output with "ok" or "error: REASON".

Clients on other computers must give the password: --password, else the
environment variable ROVIX_DM_PASSWORD (which, unlike the command line,
other users cannot read). With remote connections allowed and neither
given, a password of six digits and capital letters is made up and
printed as "password: XXXXXX". Only a client on this machine may stop
the simulator. Every client is bounded: it must complete its handshake
within 5 s, in small frames; each frame must arrive whole in time; it is
dropped when it leaves too much unread, or when unfinished frames of all
clients together take too much memory and it holds the most of them
(room for one frame of the largest size stays for programs of this
computer: past the share of other computers, one of theirs goes);
clients are bounded in number, in all and from one address (all programs
of this computer share one), clients of other computers together get
fewer places than all (the rest stay for programs of this computer), and
one that has completed its handshake is never dropped to make room: past a
bound, a new client takes the place of one still in its handshake (one of
another computer never that of a client of this computer) or is refused;
what it may make the simulator keep (names, variables, scratchpads,
events) is limited.

Further options may come from the environment variable
ROVIX_DM_SIM_OPTIONS, split into words as a shell would (quotes and
backslashes, no expansion); an option given on the command line replaces
the same option from there.

It listens on the loopback interface unless remote connections are
allowed, prints "listening on ADDRESS:PORT" once ready, publishes itself
by DNS-SD as "_tovra._tcp" (TXT "uuid" and "ws-port") when avahi-daemon
runs, exits with code 37 when the port is taken, with code 2 on a bad
option, and quits when a local client asks it to.)";

// Both parsers are built from this list, so every name that OptionSources asks about exists in
// each of them; an option added here becomes valid in both places at once.
QList<QCommandLineOption> simulatorOptions()
{
    return {
        {{"p", "port"},
         QString("TCP port to listen on (0: any free one; default %1).").arg(kDefaultPort),
         "port"},
        {"robot", "Simulate this robot (see Robots above); repeat for more robots.", "robot"},
        {"dongle", "Simulate this wireless dongle (see Wireless dongles above); repeatable.", "dongle"},
        {"dongles", "Add this many simulated dongles (default 1 when no --dongle is given, else 0).",
         "count"},
        {"pairing",
         "How pairing requests end: ok (default), dongle-error (error 5) or robot-error (error 6).",
         "outcome"},
        {"ws-port", "WebSocket port to report to clients and by DNS-SD (default 0: none).", "port"},
        {"allow-remote-connections", "Listen on every interface, not only loopback."},
        {"password", "Password that clients on other computers must give (see above).", "text"},
        {"treat-loopback-as-remote",
         "For tests: clients on the loopback interface count as on another computer (password asked, "
         "no shutdown)."},
        {"no-zeroconf", "Do not publish the device manager by DNS-SD."},
        {"save-programs", "Also write each program loaded into a robot to <folder>/<robot id>.txt.",
         "folder"},
        {"max-clients",
         QString("Clients at once; past it, a new client takes the place of one that has not completed "
                 "its handshake, or is refused (default %1; at most %2 from one address; %3 of them, or "
                 "half of fewer, kept for programs of this computer).")
             .arg(tovra::sim::kMaxConnections)
             .arg(tovra::sim::kMaxConnectionsPerAddress)
             .arg(tovra::sim::kPlacesForThisComputer),
         "count"},
        {"frame-deadline-ms",
         QString("Time a frame may take to arrive whole (default %1).")
             .arg(tovra::frame::kWholeFrameDeadlineMs),
         "ms"},
        {"max-unfinished-frame-bytes",
         QString("Bytes of frames not yet whole that all clients together may make it hold (default %1; "
                 "all but %2 of them for clients of other computers).")
             .arg(qulonglong(tovra::frame::kMaxUnfinishedBytes))
             .arg(qulonglong(tovra::frame::kUnfinishedBytesKeptForThisComputer)),
         "bytes"},
    };
}

// The options of the command line over those of the environment variable.
class OptionSources
{
public:
    // Keeps references only, so both parsers must outlive it; in main they are locals declared
    // before it.
    OptionSources(const QCommandLineParser& command, const QCommandLineParser& environment)
        : m_command(command), m_environment(environment)
    {}
    bool isSet(const QString& name) const { return m_command.isSet(name) || m_environment.isSet(name); }
    // No merging: when the command line sets an option, its whole list replaces the environment's.
    // For example, one --robot on the command line drops every --robot given in
    // ROVIX_DM_SIM_OPTIONS.
    QStringList values(const QString& name) const
    {
        return m_command.isSet(name) ? m_command.values(name) : m_environment.values(name);
    }
    // A repeated single-valued option keeps its last occurrence; for example, --port 1 --port 2
    // gives "2". The fallback is used only when neither source sets the option.
    QString value(const QString& name, const QString& fallback = QString()) const
    {
        const QStringList all = values(name);
        return all.isEmpty() ? fallback : all.last();
    }

private:
    const QCommandLineParser& m_command;
    const QCommandLineParser& m_environment;
};

// Returns the exit code so that main can end with `return usageError(...)`.
int usageError(const QString& message)
{
    std::fprintf(stderr, "rovix-device-manager: %s\n", qPrintable(message));
    return kExitUsage;
}

// QCommandLineParser::parse treats its first word as the program name, so the application path is
// put in front of the split words. Positional words are refused because the simulator takes none.
// Unlike process(), parse reports an error instead of exiting, which lets main add the variable's
// name to the message.
bool parseEnvironmentOptions(QCommandLineParser* parser, QString* error)
{
    QStringList words;
    if (!tovra::sim::splitOptionWords(qEnvironmentVariable(kOptionsVariable), &words, error))
        return false;
    if (!parser->parse(QStringList{QCoreApplication::applicationFilePath()} + words)) {
        *error = parser->errorText();
        return false;
    }
    if (!parser->positionalArguments().isEmpty()) {
        *error = QStringLiteral("unexpected \"%1\"").arg(parser->positionalArguments().first());
        return false;
    }
    return true;
}

// toUInt already rejects signs and non-digits. A number that is too large is still written,
// truncated, before false is returned: "70000" stores 4464 and fails. "0" passes and, for --port,
// asks for any free port.
bool parsePort(const QString& text, quint16* port)
{
    bool ok = false;
    const uint number = text.toUInt(&ok);
    *port = quint16(number);
    return ok && number <= 65535;
}

} // namespace

int main(int argc, char** argv)
{
    tovra::quietDebugOutput();
    // A program saved with --save-programs past the user's file-size limit
    // is a failed save, not the end of the simulator.
    rovix::file_size_limit::failWritesPastTheLimit();
    // The application object must exist before command.process(app) and before anything that needs
    // the event loop.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("rovix-device-manager"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.4.0"));

    QCommandLineParser command;
    command.setApplicationDescription(QString::fromUtf8(kDescription));
    command.addHelpOption();
    command.addVersionOption();
    command.addOptions(simulatorOptions());
    // process() handles --help and --version and exits the program on an unknown option or a
    // missing value.
    command.process(app);
    QCommandLineParser environment;
    // This parser has no help or version options, so "--help" inside the environment variable is
    // an unknown-option error.
    environment.addOptions(simulatorOptions());
    QString error;
    if (!parseEnvironmentOptions(&environment, &error))
        return usageError(QStringLiteral("in %1: %2").arg(kOptionsVariable, error));
    const OptionSources options(command, environment);

    tovra::sim::DeviceManagerSimulator::Options settings;
    quint16 port = 0;
    bool donglesOk = false;
    // The default for --dongles depends on --dongle: "0" when any --dongle is set, else "1". An
    // explicit --dongles wins over both; for example, --dongle X --dongles 2 gives three dongles.
    const int dongleCount = options.value("dongles", options.isSet("dongle") ? "0" : "1").toInt(&donglesOk);
    if (!parsePort(options.value("port", QString::number(kDefaultPort)), &port) ||
        !parsePort(options.value("ws-port", "0"), &settings.wsPort) || !donglesOk || dongleCount < 0 ||
        dongleCount > kMaxDongleCount)
        return usageError(QStringLiteral("invalid --port, --ws-port or --dongles"));
    // The current fields of Options serve as defaults, so the defaults live in
    // DeviceManagerSimulator::Options. Each value must parse and be at least 1.
    bool clientsOk = false, deadlineOk = false, bytesOk = false;
    settings.maxClients =
        options.value("max-clients", QString::number(settings.maxClients)).toInt(&clientsOk);
    settings.frameDeadlineMs =
        options.value("frame-deadline-ms", QString::number(settings.frameDeadlineMs)).toInt(&deadlineOk);
    settings.maxUnfinishedFrameBytes =
        options.value("max-unfinished-frame-bytes", QString::number(settings.maxUnfinishedFrameBytes))
            .toLongLong(&bytesOk);
    if (!clientsOk || !deadlineOk || !bytesOk || settings.maxClients < 1 || settings.frameDeadlineMs < 1 ||
        settings.maxUnfinishedFrameBytes < 1)
        return usageError(
            QStringLiteral("invalid --max-clients, --frame-deadline-ms or --max-unfinished-frame-bytes"));
    if (!tovra::sim::parsePairingOutcome(options.value("pairing", "ok"), &settings.pairing))
        return usageError(QStringLiteral("invalid --pairing: %1").arg(options.value("pairing")));

    const bool allowRemote = options.isSet("allow-remote-connections");
    settings.loopbackIsRemote = options.isSet("treat-loopback-as-remote");
    settings.programFolder = options.value("save-programs");
    // Either source's --password comes first, then ROVIX_DM_PASSWORD. An empty value in the
    // environment counts as no password.
    settings.password = options.value("password", qEnvironmentVariable(kPasswordVariable));
    // A device manager that admits other computers never does so without
    // a password.
    const bool generated = settings.password.isEmpty() && (allowRemote || settings.loopbackIsRemote);
    // With --treat-loopback-as-remote, loopback clients must also give a password, so one is made
    // up in that case too.
    if (generated)
        settings.password = tovra::sim::generatePassword();

    // The simulator is built from the finished settings before any robot or dongle is plugged in.
    tovra::sim::DeviceManagerSimulator simulator(settings);
    // A description that does not parse, or one plugRobot refuses, ends the program with a usage
    // error that quotes the offending text.
    for (const QString& text : options.values("robot")) {
        tovra::sim::RobotDescription robot;
        if (!tovra::sim::parseRobotDescription(text, &robot, &error) || !simulator.plugRobot(robot, &error))
            return usageError(QStringLiteral("--robot %1: %2").arg(text, error));
    }
    // Only when no --robot gave a robot: one default description with a fresh id is plugged, and
    // its result is not checked.
    if (simulator.robotCount() == 0) {
        tovra::sim::RobotDescription robot;
        robot.id = QUuid::createUuid();
        simulator.plugRobot(robot, &error);
    }
    // Named dongles are plugged first, then the unnamed ones from dongleCount, each with a random
    // uuid on the factory network.
    for (const QString& text : options.values("dongle")) {
        tovra::sim::SimulatedDongle dongle;
        if (!tovra::sim::parseDongleDescription(text, &dongle, &error) ||
            !simulator.plugDongle(dongle, &error))
            return usageError(QStringLiteral("--dongle %1: %2").arg(text, error));
    }
    for (int i = 0; i < dongleCount; ++i) {
        tovra::sim::SimulatedDongle dongle;
        dongle.uuid = QUuid::createUuid();
        dongle.networkId = tovra::sim::kFactoryNetworkId;
        simulator.plugDongle(dongle, &error);
    }

    // Without --allow-remote-connections the server binds only to the loopback address, so other
    // computers cannot connect at all.
    const QHostAddress address = allowRemote ? QHostAddress::Any : QHostAddress::LocalHost;
    if (!simulator.listen(address, port)) {
        // Only AddressInUseError maps to kExitPortTaken; every other failure exits with 1. The
        // message shows the requested port, which may be 0.
        const bool taken = simulator.server().serverError() == QAbstractSocket::AddressInUseError;
        std::fprintf(stderr, "rovix-device-manager: cannot listen on port %u: %s\n", port,
                     qPrintable(simulator.server().errorString()));
        return taken ? kExitPortTaken : 1;
    }
    // When port 0 was asked for, this is the port actually bound; both the printed line and the
    // DNS-SD record use it.
    const quint16 actualPort = simulator.server().serverPort();
    QTextStream out(stdout);
    // Qt::endl flushes, so a process reading standard output sees the line as soon as the server
    // listens.
    out << "listening on " << address.toString() << ":" << actualPort << Qt::endl;
    // Whoever started it must learn the password it made up to give it to
    // other computers; it is written to standard output only, never logged.
    if (generated)
        out << "password: " << settings.password << Qt::endl;
    qCInfo(lcToolsDeviceManagerSim) << "device manager" << simulator.id().toString() << "with"
                                    << simulator.robotCount() << "simulated robot(s)";

    // Lives in main's scope for as long as the event loop runs; it is constructed even when
    // nothing is published.
    QZeroConf zeroconf;
    if (!options.isSet("no-zeroconf")) {
        // The TXT records are added before startServicePublish so that they are part of the
        // published service.
        zeroconf.addServiceTxtRecord("uuid", simulator.id().toByteArray());
        zeroconf.addServiceTxtRecord("ws-port", QByteArray::number(settings.wsPort));
        QObject::connect(&zeroconf, &QZeroConf::error, [](QZeroConf::error_t error) {
            qCInfo(lcToolsDeviceManagerSim) << "not published by DNS-SD:" << error;
        });
        QObject::connect(&zeroconf, &QZeroConf::servicePublished, [](const QString& name) {
            qCInfo(lcToolsDeviceManagerSim) << "published by DNS-SD as" << name;
        });
        // The service name carries the host name, which tells simulators on different computers
        // apart; an empty domain argument leaves the domain to the library.
        zeroconf.startServicePublish(
            QStringLiteral("Rovix device manager simulator on %1").arg(QHostInfo::localHostName()),
            QStringLiteral("_tovra._tcp"), QString(), actualPort);
    }

    // Reads commands from standard input against this simulator; it must stay alive until the
    // event loop returns.
    tovra::sim::ConsoleCommands console(&simulator);
    // Answer the shutdown request before going.
    QObject::connect(&simulator, &tovra::sim::DeviceManagerSimulator::shutdownRequested, &app,
                     [] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); });
    // The exit code of the event loop, reached once the shutdown request's queued quit has run.
    return app.exec();
}
