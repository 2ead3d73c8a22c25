#pragma once

#include "EventDescription.h"
#include "RovixVariable.h"
#include "rovix-device-manager_generated.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QUuid>
#include <QVector>

namespace tovra::sim {

class SimulatorConnection;

// What the simulator knows of one robot. There is no virtual machine
// behind it: the program is only kept and the execution state only follows
// the commands.
struct SimulatedRobot
{
    QUuid id;
    QUuid groupId;
    QString name;
    QString fwVersion = QStringLiteral("14");
    QString latestFwVersion = QStringLiteral("15");
    SimulatorConnection* lockOwner = nullptr;
    bool upgrading = false;
    fb::VMExecutionState vmState = fb::VMExecutionState_Stopped;
    QByteArray program;
    QVector<unsigned int> breakpoints;
    VariableMap variables;
};

struct SimulatedScratchpad
{
    QUuid nodeId;
    QString name;
    QString text;
    fb::ProgrammingLanguage language = fb::ProgrammingLanguage_Velkor;
};

// Robots of one group share variables, an events table and scratchpads.
struct SimulatedGroup
{
    QUuid id;
    VariableMap sharedVariables;
    QVector<EventDescription> events;
    QMap<QUuid, SimulatedScratchpad> scratchpads;
};

struct SimulatedDongle
{
    QUuid id;
    uint16_t dongleId = 0;
    uint16_t networkId = 0;
    uint8_t channel = 0;
};

} // namespace tovra::sim
