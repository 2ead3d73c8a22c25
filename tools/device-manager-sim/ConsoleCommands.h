#pragma once

#include "DeviceDescriptions.h"

#include <QObject>
#include <QUuid>
#include <QVariantList>

class QSocketNotifier;

namespace tovra::sim {

class DeviceManagerSimulator;

// One line of the console.
struct ConsoleCommand
{
    enum class Kind
    {
        Emit,
        PlugRobot,
        UnplugRobot,
        PlugDongle,
        UnplugDongle,
        Pairing
    };
    Kind kind = Kind::Emit;
    // The robot of `emit` (null: every robot) or what to unplug.
    QUuid id;
    QString event;
    QVariantList values;
    RobotDescription robot;
    SimulatedDongle dongle;
    PairingOutcome pairing = PairingOutcome::Success;
};

// Reads debug commands from standard input, one per line, and applies
// them to the simulator:
//   emit [ROBOT-ID] EVENT [INTEGER...]
//   plug robot ROBOT          (ROBOT as for --robot)
//   unplug robot ROBOT-ID
//   plug dongle DONGLE        (DONGLE as for --dongle)
//   unplug dongle DONGLE-ID
//   pairing ok|dongle-error|robot-error
class ConsoleCommands : public QObject
{
    Q_OBJECT
public:
    explicit ConsoleCommands(DeviceManagerSimulator* simulator, QObject* parent = nullptr);

    // Parses one line; false (with a reason) when it is not a command.
    static bool parse(const QString& line, ConsoleCommand* command, QString* reason);

private:
    void readInput();
    void apply(const ConsoleCommand& command);

    DeviceManagerSimulator* m_simulator;
    QSocketNotifier* m_notifier;
    QByteArray m_pending;
};

} // namespace tovra::sim
