#pragma once

#include "EventDescription.h"
#include "ManagerMessages.h"
#include "RovixVariable.h"
#include "SimulatorLimits.h"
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
    fb::NodeType type = fb::NodeType_SimulatedRovix2;
    QString name;
    uint64_t capabilities = 0;
    QString fwVersion;
    QString latestFwVersion;
    SimulatorConnection* lockOwner = nullptr;
    bool upgrading = false;
    // False while it reboots or once unplugged: reported as disconnected.
    bool present = true;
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

// A dongle is exactly what the dongle list reports of it.
using SimulatedDongle = tovra::messages::manager::Dongle;

} // namespace tovra::sim
