/*
 * Parses the text forms of robots, dongles, pairing outcomes and ids used on the command line and
 * the console. splitDescription first cuts a robot or dongle description into a leading id and
 * KEY=VALUE pairs. The per-device parser then checks each pair against its tables and limits while
 * filling a local value. It copies that value to the caller only when every pair has passed, so a
 * failed parse leaves the output untouched. kTypes serves both directions: parsing a type name and
 * robotTypeName.
 */
#include "DeviceDescriptions.h"

#include <QStringList>

namespace tovra::sim {

namespace {

struct TypeName
{
    const char* text;
    fb::NodeType type;
};

// Each text maps to one node type, and robotTypeName reads the same table back, so a type added
// here is both accepted and shown.
constexpr TypeName kTypes[] = {{"usb", fb::NodeType_Rovix2},
                               {"wireless", fb::NodeType_Rovix2Wireless},
                               {"simulated", fb::NodeType_SimulatedRovix2},
                               {"dummy", fb::NodeType_DummyNode}};

struct CapabilityName
{
    const char* text;
    uint64_t bit;
};

constexpr CapabilityName kCapabilities[] = {{"rename", kCapabilityRename},
                                            {"stop", kCapabilityForceResetAndStop},
                                            {"firmware", kCapabilityFirmwareUpgrade}};

// Versions are short numeric texts such as "14" or "1.2".
constexpr int kMaxVersionLength = 16;

// Example: "0x1F" is read as hexadecimal 31, and "31" as decimal 31. Text that toUInt rejects,
// such as "-1" or "0x", or a number above maximum, fails without touching value.
bool parseNumber(const QString& text, uint maximum, uint* value)
{
    bool ok = false;
    const uint number = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                            ? text.mid(2).toUInt(&ok, 16)
                            : text.toUInt(&ok, 10);
    if (!ok || number > maximum)
        return false;
    *value = number;
    return true;
}

// Example: "rename+stop" gives 1|2 = 3. A repeated word just sets its bit again. Any unknown word,
// including an empty one as from "" or "rename+", fails the whole text.
bool parseCapabilities(const QString& text, uint64_t* capabilities)
{
    *capabilities = 0;
    if (text == QLatin1String("none"))
        return true;
    for (const QString& word : text.split(QLatin1Char('+'))) {
        bool known = false;
        for (const CapabilityName& capability : kCapabilities) {
            if (word == QLatin1String(capability.text)) {
                *capabilities |= capability.bit;
                known = true;
            }
        }
        if (!known)
            return false;
    }
    return true;
}

bool validVersion(const QString& text)
{
    return !text.isEmpty() && text.size() <= kMaxVersionLength;
}

// Splits "ID,key=value,..." into the id and its key-value pairs.
bool splitDescription(const QString& text, QUuid* id, QList<QPair<QString, QString>>* pairs, QString* error)
{
    // Splitting yields at least one part even for an empty text, so parts.first always exists.
    const QStringList parts = text.split(QLatin1Char(','));
    *id = parseId(parts.first().trimmed());
    if (id->isNull()) {
        *error = QStringLiteral("not an id: \"%1\"").arg(parts.first());
        return false;
    }
    for (int i = 1; i < parts.size(); ++i) {
        const int equals = parts[i].indexOf(QLatin1Char('='));
        // An equals sign at index 0 means an empty key, and -1 means none; both fail, and so does
        // the empty part a trailing comma leaves.
        if (equals <= 0) {
            *error = QStringLiteral("not KEY=VALUE: \"%1\"").arg(parts[i]);
            return false;
        }
        // Only the key is trimmed here; each parser trims the values it needs. caps gets its value
        // untrimmed, so a blank before its words makes them unknown.
        pairs->append({parts[i].left(equals).trimmed(), parts[i].mid(equals + 1)});
    }
    return true;
}

} // namespace

bool parseRobotDescription(const QString& text, RobotDescription* robot, QString* error)
{
    // Parsing into a local keeps *robot unchanged on any failure; a key given twice ends with its
    // last value.
    RobotDescription parsed;
    QList<QPair<QString, QString>> pairs;
    if (!splitDescription(text, &parsed.id, &pairs, error))
        return false;
    for (const auto& [key, value] : qAsConst(pairs)) {
        bool ok = true;
        if (key == QLatin1String("type")) {
            // An unknown type name leaves ok false and fails as an invalid value.
            ok = false;
            for (const TypeName& type : kTypes) {
                if (value == QLatin1String(type.text)) {
                    parsed.type = type.type;
                    ok = true;
                }
            }
        } else if (key == QLatin1String("name")) {
            parsed.name = value.trimmed();
            ok = !parsed.name.isEmpty() && parsed.name.size() <= kMaxNameLength;
        } else if (key == QLatin1String("group")) {
            parsed.groupId = parseId(value.trimmed());
            // A group id must be a whole id and must differ from the robot's own id.
            ok = !parsed.groupId.isNull() && parsed.groupId != parsed.id;
        } else if (key == QLatin1String("caps")) {
            ok = parseCapabilities(value, &parsed.capabilities);
        } else if (key == QLatin1String("fw")) {
            parsed.fwVersion = value.trimmed();
            ok = validVersion(parsed.fwVersion);
        } else if (key == QLatin1String("fw-available")) {
            parsed.fwVersionAvailable = value.trimmed();
            ok = validVersion(parsed.fwVersionAvailable);
        } else {
            *error = QStringLiteral("unknown robot property \"%1\"").arg(key);
            return false;
        }
        if (!ok) {
            *error = QStringLiteral("invalid robot %1: \"%2\"").arg(key, value);
            return false;
        }
    }
    *robot = parsed;
    return true;
}

bool parseDongleDescription(const QString& text, SimulatedDongle* dongle, QString* error)
{
    SimulatedDongle parsed;
    // The network defaults to the factory one unless network= overrides it. The dongle id stays 0,
    // for the simulator to number, unless dongle-id= sets one.
    parsed.networkId = kFactoryNetworkId;
    QList<QPair<QString, QString>> pairs;
    if (!splitDescription(text, &parsed.uuid, &pairs, error))
        return false;
    for (const auto& [key, value] : qAsConst(pairs)) {
        uint number = 0;
        bool ok = false;
        if (key == QLatin1String("dongle-id")) {
            // Zero is refused when given explicitly, because 0 is the value that asks the
            // simulator to choose.
            ok = parseNumber(value.trimmed(), 0xFFFF, &number) && number != 0;
            parsed.dongleId = uint16_t(number);
        } else if (key == QLatin1String("network")) {
            ok = parseNumber(value.trimmed(), 0xFFFF, &number);
            parsed.networkId = uint16_t(number);
        } else if (key == QLatin1String("channel")) {
            // kHighestChannel caps the channel at 2.
            ok = parseNumber(value.trimmed(), kHighestChannel, &number);
            parsed.channel = uint8_t(number);
        } else {
            *error = QStringLiteral("unknown dongle property \"%1\"").arg(key);
            return false;
        }
        if (!ok) {
            *error = QStringLiteral("invalid dongle %1: \"%2\"").arg(key, value);
            return false;
        }
    }
    *dongle = parsed;
    return true;
}

bool parsePairingOutcome(const QString& text, PairingOutcome* outcome)
{
    // Matching is exact and case-sensitive; any other text returns false and leaves outcome
    // unchanged.
    const std::pair<const char*, PairingOutcome> names[] = {{"ok", PairingOutcome::Success},
                                                            {"dongle-error", PairingOutcome::DongleError},
                                                            {"robot-error", PairingOutcome::RobotError}};
    for (const auto& [name, value] : names) {
        if (text == QLatin1String(name)) {
            *outcome = value;
            return true;
        }
    }
    return false;
}

QUuid parseId(const QString& text)
{
    // The id is accepted only when the text equals, ignoring case, the id's own braced or unbraced
    // rendering, so extra characters around it give a null id.
    const QUuid id = QUuid::fromString(text);
    const bool whole = text.compare(id.toString(), Qt::CaseInsensitive) == 0 ||
                       text.compare(id.toString(QUuid::WithoutBraces), Qt::CaseInsensitive) == 0;
    return whole ? id : QUuid();
}

QString robotTypeName(fb::NodeType type)
{
    for (const TypeName& known : kTypes) {
        if (known.type == type)
            return QLatin1String(known.text);
    }
    // A type missing from kTypes is shown as "unknown".
    return QStringLiteral("unknown");
}

} // namespace tovra::sim
