/*
 * Turns lines typed or piped on standard input into simulator actions. A socket notifier on the
 * standard-input descriptor calls readInput, which gathers bytes in m_pending until a newline and
 * trims each complete line. The static parse fills a ConsoleCommand through the file-local helpers
 * and the description parsers. apply then passes it to the matching DeviceManagerSimulator method.
 * Every non-empty line, accepted or not, gets one "ok" or "error: ..." answer on standard output.
 */
#include "ConsoleCommands.h"

#include "DeviceManagerSimulator.h"

#include <QSocketNotifier>

#include <cstdio>

#include <unistd.h>

namespace tovra::sim {

namespace {

// Appended to every unknown-command error, so the caller sees every accepted form.
const char kUsage[] = "commands: emit [ROBOT-ID] EVENT [INTEGER...] | plug robot ROBOT | unplug robot ID | "
                      "plug dongle DONGLE | unplug dongle ID | pairing ok|dongle-error|robot-error";

// A console line is never longer than this; a longer one is dropped.
constexpr int kMaxLineLength = 4096;

// Each command is answered on standard output, so that whoever types or
// scripts them knows when it took effect.
void answer(const QString& text)
{
    // The flush makes each answer visible at once even when standard output is a pipe and
    // therefore fully buffered.
    std::fprintf(stdout, "%s\n", qPrintable(text));
    std::fflush(stdout);
}

// Example: "emit ping 1 2" sends ping with values 1 and 2 to every robot, since the id stays null.
// "emit 1234 go" takes "1234" as the event name, because it is not a whole id, and then fails on
// "go", which is not an integer.
bool parseEmit(QStringList words, ConsoleCommand* command, QString* reason)
{
    command->kind = ConsoleCommand::Kind::Emit;
    // The first word counts as a robot id only when parseId accepts it entirely; otherwise it is
    // the event name.
    if (!words.isEmpty() && !parseId(words.first()).isNull())
        command->id = parseId(words.takeFirst());
    if (words.isEmpty()) {
        *reason = QStringLiteral("emit needs an event name");
        return false;
    }
    command->event = words.takeFirst();
    for (const QString& word : qAsConst(words)) {
        bool ok = false;
        const int value = word.toInt(&ok);
        if (!ok) {
            *reason = QStringLiteral("not an integer: %1").arg(word);
            return false;
        }
        command->values.append(value);
    }
    return true;
}

// "plug robot|dongle DESCRIPTION" or "unplug robot|dongle ID"; the
// description is the rest of the line, so that names may hold blanks.
bool parsePlug(const QString& line, bool plug, ConsoleCommand* command, QString* reason)
{
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Fewer than three words, or a second word other than robot or dongle, fails with the verb
    // quoted in the reason.
    const bool robot = words.size() >= 3 && words[1] == QLatin1String("robot");
    const bool dongle = words.size() >= 3 && words[1] == QLatin1String("dongle");
    if (!robot && !dongle) {
        *reason = QStringLiteral("%1 robot|dongle ...").arg(words[0]);
        return false;
    }
    // Example: "plug robot {ID},name=My Arm" splits into four words, but rest is cut from the
    // whole line after "robot" and is "{ID},name=My Arm".
    const QString rest = line.mid(line.indexOf(words[1]) + words[1].size()).trimmed();
    if (!plug) {
        command->kind = robot ? ConsoleCommand::Kind::UnplugRobot : ConsoleCommand::Kind::UnplugDongle;
        // An unplug takes all of rest as a single id; a null parse sets the reason and returns
        // false.
        command->id = parseId(rest);
        if (command->id.isNull())
            *reason = QStringLiteral("not an id: %1").arg(rest);
        return !command->id.isNull();
    }
    if (robot) {
        command->kind = ConsoleCommand::Kind::PlugRobot;
        return parseRobotDescription(rest, &command->robot, reason);
    }
    command->kind = ConsoleCommand::Kind::PlugDongle;
    return parseDongleDescription(rest, &command->dongle, reason);
}

} // namespace

// The notifier is a child of this object and only watches for readable input; each activation
// leads to one readInput call.
ConsoleCommands::ConsoleCommands(DeviceManagerSimulator* simulator, QObject* parent)
    : QObject(parent), m_simulator(simulator),
      m_notifier(new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this))
{
    connect(m_notifier, &QSocketNotifier::activated, this, &ConsoleCommands::readInput);
}

// Resets the command first, so no field of an earlier parse carries over, then dispatches on the
// first word.
bool ConsoleCommands::parse(const QString& line, ConsoleCommand* command, QString* reason)
{
    *command = ConsoleCommand();
    QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString verb = words.isEmpty() ? QString() : words.takeFirst();
    if (verb == QLatin1String("emit"))
        return parseEmit(words, command, reason);
    if (verb == QLatin1String("plug") || verb == QLatin1String("unplug"))
        return parsePlug(line.trimmed(), verb == QLatin1String("plug"), command, reason);
    // pairing needs exactly one more word; any other count, or an unknown outcome word, falls
    // through to the usage error.
    if (verb == QLatin1String("pairing") && words.size() == 1) {
        command->kind = ConsoleCommand::Kind::Pairing;
        if (parsePairingOutcome(words.first(), &command->pairing))
            return true;
    }
    *reason = QStringLiteral("unknown command; %1").arg(QLatin1String(kUsage));
    return false;
}

void ConsoleCommands::readInput()
{
    // At most 4096 bytes are read per activation; a line that spans several reads is joined in
    // m_pending.
    char buffer[4096];
    const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
    // Zero means end of file and a negative count a read error; either way the notifier is
    // disabled and no further command is read.
    if (count <= 0) {
        // End of input (or none at all, e.g. /dev/null): stop listening.
        m_notifier->setEnabled(false);
        return;
    }
    m_pending.append(buffer, int(count));
    int end;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        // trimmed also strips a trailing carriage return, so lines ending in CR LF parse the same
        // way.
        const QString line = QString::fromUtf8(m_pending.left(end)).trimmed();
        // The newline itself is removed too, leaving only what follows it.
        m_pending.remove(0, end + 1);
        if (line.isEmpty())
            continue;
        ConsoleCommand command;
        QString reason;
        if (parse(line, &command, &reason))
            apply(command);
        else
            answer(QStringLiteral("error: %1").arg(reason));
    }
    // Only the unterminated remainder left after all complete lines is measured, once per read.
    if (m_pending.size() > kMaxLineLength) {
        answer(QStringLiteral("error: line too long; dropped"));
        m_pending.clear();
    }
}

void ConsoleCommands::apply(const ConsoleCommand& command)
{
    QString error;
    bool ok = true;
    switch (command.kind) {
    case ConsoleCommand::Kind::Emit:
        // emitEvent fails only for an unknown robot id, so that is the one error text needed here.
        ok = m_simulator->emitEvent(command.id, command.event, command.values);
        if (!ok)
            error = QStringLiteral("no robot %1").arg(command.id.toString());
        break;
    case ConsoleCommand::Kind::PlugRobot:
        ok = m_simulator->plugRobot(command.robot, &error);
        break;
    case ConsoleCommand::Kind::UnplugRobot:
        ok = m_simulator->unplugRobot(command.id, &error);
        break;
    case ConsoleCommand::Kind::PlugDongle:
        ok = m_simulator->plugDongle(command.dongle, &error);
        break;
    case ConsoleCommand::Kind::UnplugDongle:
        ok = m_simulator->unplugDongle(command.id, &error);
        break;
    case ConsoleCommand::Kind::Pairing:
        // Setting the pairing outcome cannot fail, so ok stays true.
        m_simulator->setPairingOutcome(command.pairing);
        break;
    }
    answer(ok ? QStringLiteral("ok") : QStringLiteral("error: %1").arg(error));
}

} // namespace tovra::sim
