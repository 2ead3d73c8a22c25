#pragma once

#include "SimulatedRobot.h"

#include <QString>

namespace tovra::sim {

// The capability bits a device manager reports for a robot.
constexpr uint64_t kCapabilityRename = 1;
constexpr uint64_t kCapabilityForceResetAndStop = 2;
constexpr uint64_t kCapabilityFirmwareUpgrade = 4;
constexpr uint64_t kAllCapabilities =
    kCapabilityRename | kCapabilityForceResetAndStop | kCapabilityFirmwareUpgrade;

// Wireless dongles leave the factory on this network.
constexpr uint16_t kFactoryNetworkId = 0x404F;
// Radio channels are numbered 0 to 2.
constexpr uint8_t kHighestChannel = 2;

// One robot as the command line or the console describes it.
struct RobotDescription
{
    QUuid id;
    // Null: a group of its own.
    QUuid groupId;
    fb::NodeType type = fb::NodeType_SimulatedRovix2;
    // Empty: a name made from the type and a number.
    QString name;
    uint64_t capabilities = kAllCapabilities;
    QString fwVersion = QStringLiteral("14");
    QString fwVersionAvailable = QStringLiteral("15");
};

// "ID[,type=usb|wireless|simulated|dummy][,name=TEXT][,group=GROUP-ID]
//  [,caps=rename+stop+firmware|none][,fw=VERSION][,fw-available=VERSION]"
bool parseRobotDescription(const QString& text, RobotDescription* robot, QString* error);

// "ID[,dongle-id=NUMBER][,network=NUMBER][,channel=0..2]"; numbers are
// decimal or 0x-prefixed hexadecimal. A dongle id of 0 is left for the
// simulator to choose.
bool parseDongleDescription(const QString& text, SimulatedDongle* dongle, QString* error);

// How the simulator answers a pairing request.
enum class PairingOutcome
{
    Success,
    DongleError,
    RobotError
};

// "ok", "dongle-error" (error 5) or "robot-error" (error 6).
bool parsePairingOutcome(const QString& text, PairingOutcome* outcome);

// An id written as "{8-4-4-4-12}" or without braces, and nothing more;
// null otherwise.
QUuid parseId(const QString& text);

// The text shown for a robot type in messages and help ("usb", ...).
QString robotTypeName(fb::NodeType type);

} // namespace tovra::sim
