/*
 * Declares the robot object that views and QML use: its properties, the setters and report
 * handlers the registry calls, the commands and the signals. Properties read stored fields. The
 * firmware properties and hasAvailableFirmwareUpdate notify through modified, while group_id and
 * isInGroup notify through groupChanged. Status and type are fixed to uint32_t so that values
 * outside the listed names still fit. The metatype declarations at the end let the execution enums
 * and shared robot pointers travel in QVariant and in queued signals.
 */
#pragma once

#include "EventDescription.h"
#include "Requests.h"
#include "RovixVariable.h"
#include "rovix-device-manager_generated.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <QVector>
#include <memory>

namespace tovra {

class RovixDeviceManagerClientEndpoint;
class RovixGroup;

// One robot as its device manager reports it. The endpoint's registry keeps
// it up to date; every command sends one message and returns its request.
class RovixNode : public QObject
{
    Q_OBJECT
public:
    // Typed like the wire's fields, so that a value this client does not
    // know is still a value of the type.
    enum Status : uint32_t
    {
        Connected = 1,
        Available = 2,
        Busy = 3,
        Ready = 4,
        Disconnected = 5,
    };
    Q_ENUM(Status)

    enum NodeType : uint32_t
    {
        Rovix2 = 0,
        Rovix2Wireless = 1,
        SimulatedRovix2 = 2,
        DummyNode = 3,
        UnknownType = 4,
    };
    Q_ENUM(NodeType)

    enum NodeCapability
    {
        // Each value is one bit, so Q_DECLARE_FLAGS can combine them; Rename|FirmwareUpgrade is 5.
        Rename = 1,
        ForceResetAndStop = 2,
        FirmwareUpgrade = 4,
    };
    Q_DECLARE_FLAGS(NodeCapabilities, NodeCapability)
    Q_FLAG(NodeCapabilities)

    using VariableMap = tovra::VariableMap;
    using EventMap = tovra::EventMap;

    // Id, type and endpoint are CONSTANT because nothing changes them after construction. Writing
    // name from QML calls rename, which only sends the request, so the property keeps its value
    // until setName applies the reported one.
    Q_PROPERTY(QUuid id READ uuid CONSTANT)
    Q_PROPERTY(QUuid group_id READ group_id NOTIFY groupChanged)
    Q_PROPERTY(QString name READ name WRITE rename NOTIFY nameChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(
        tovra::fb::VMExecutionState vmExecutionState READ vmExecutionState NOTIFY vmExecutionStateChanged)
    Q_PROPERTY(NodeCapabilities capabilities READ capabilities NOTIFY capabilitiesChanged)
    Q_PROPERTY(NodeType type READ type CONSTANT)
    Q_PROPERTY(bool isInGroup READ isInGroup NOTIFY groupChanged)
    Q_PROPERTY(QString fwVersion READ fwVersion NOTIFY modified)
    Q_PROPERTY(QString fwVersionAvailable READ fwVersionAvailable NOTIFY modified)
    Q_PROPERTY(bool hasAvailableFirmwareUpdate READ hasAvailableFirmwareUpdate NOTIFY modified)
    Q_PROPERTY(QObject* endpoint READ endpoint_qml CONSTANT)

    RovixNode(std::shared_ptr<RovixDeviceManagerClientEndpoint> endpoint, const QUuid& id,
              const QString& name, NodeType type, QObject* parent = nullptr);

    QUuid uuid() const { return m_id; }
    QUuid group_id() const;
    // Returns a shared reference, so a caller that holds it keeps the group alive after the robot
    // moves to another group.
    std::shared_ptr<RovixGroup> group() const { return m_group; }
    QString name() const { return m_name; }
    Status status() const { return m_status; }
    fb::VMExecutionState vmExecutionState() const { return m_vmExecutionState; }
    NodeType type() const { return m_type; }
    NodeCapabilities capabilities() const { return m_capabilities; }
    QString fwVersion() const { return m_fwVersion; }
    QString fwVersionAvailable() const { return m_fwVersionAvailable; }
    bool hasAvailableFirmwareUpdate() const;
    bool isInGroup() const;
    QObject* endpoint_qml() const;

    Q_INVOKABLE QUrl websocketEndpoint() const;
    Q_INVOKABLE QUrl tcpEndpoint() const;
    // The endpoint's password as text, the form QML and other programs
    // need it in.
    Q_INVOKABLE QString password() const;

    // Updates from the registry; each signals only a real change.
    void setName(const QString& name);
    void setStatus(const Status& status);
    void setCapabilities(const NodeCapabilities& capabilities);
    // Always signals: the registry regroups a robot on every report of it.
    void setGroup(std::shared_ptr<RovixGroup> group);
    // Signals `modified` when either version changed.
    void setFirmwareVersions(const QString& current, const QString& available);

    // Report handlers called from outside the robot; only onExecutionStateChanged stores anything,
    // and the rest emit their report as the matching signal and keep no copy.
    void onExecutionStateChanged(const fb::VMExecutionStateChangedT& update);
    void onVariablesChanged(VariableMap variables, const QDateTime& timestamp);
    void onEvents(const EventMap& events, const QDateTime& timestamp);
    void onFirmwareUpgradeProgress(double progress);
    void onGroupVariablesChanged(VariableMap variables, const QDateTime& timestamp);
    void onScratchpadChanged(const QString& text, fb::ProgrammingLanguage language);
    void onReadyBytecode(const QString& text);
    void onEventsTableChanged(const QVector<EventDescription>& events);

    // The current watch flags sent again.
    Request updateWatchedInfos();

    // The stored name changes only when the device manager reports it back.
    Q_INVOKABLE tovra::Request rename(const QString& newName);
    Q_INVOKABLE tovra::Request lock();
    Q_INVOKABLE tovra::Request unlock();
    Q_INVOKABLE tovra::CompilationRequest compile_velkor_code(const QByteArray& code);
    Q_INVOKABLE tovra::CompilationRequest load_velkor_code(const QByteArray& code);
    Q_INVOKABLE tovra::CompilationRequest save_velkor_code(const QByteArray& code);
    Q_INVOKABLE tovra::Request stop();
    Q_INVOKABLE tovra::Request run();
    Q_INVOKABLE tovra::Request pause();
    Q_INVOKABLE tovra::Request reboot();
    Q_INVOKABLE tovra::Request step();
    Q_INVOKABLE tovra::Request stepToNextLine();
    Q_INVOKABLE tovra::Request writeProgramToDeviceMemory();
    Q_INVOKABLE tovra::BreakpointsRequest setBreakPoints(const QVector<uint>& breakpoints);
    // Each sends the whole flag set, also when it did not change.
    Q_INVOKABLE tovra::Request setWatchVariablesEnabled(bool enabled);
    Q_INVOKABLE tovra::Request setWatchEventsEnabled(bool enabled);
    Q_INVOKABLE tovra::Request setWatchSharedVariablesEnabled(bool enabled);
    Q_INVOKABLE tovra::Request setWatchEventsDescriptionEnabled(bool enabled);
    Q_INVOKABLE tovra::Request setWatchVMExecutionStateEnabled(bool enabled);
    Q_INVOKABLE tovra::VelkorVMDescriptionRequest fetchVelkorVMDescription();
    Q_INVOKABLE tovra::Request setVariables(const tovra::VariableMap& variables);
    // The three group commands end with an error when the robot has no group.
    Q_INVOKABLE tovra::Request setGroupVariables(const tovra::VariableMap& variables);
    Q_INVOKABLE tovra::Request addEvent(const tovra::EventDescription& d);
    Q_INVOKABLE tovra::Request removeEvent(const QString& name);
    Q_INVOKABLE tovra::Request emitEvent(const QString& name, const QVariant& value);
    Q_INVOKABLE tovra::Request setScratchPad(const QByteArray& data);
    Q_INVOKABLE tovra::Request upgradeFirmware();

signals:
    // Fired for changes of name, status, capabilities and group, and for firmware versions, which
    // have no signal of their own.
    void modified();
    void groupChanged();
    void nameChanged();
    void statusChanged();
    void capabilitiesChanged();
    void vmExecutionStateChanged();
    void vmExecutionStarted();
    void vmExecutionStopped();
    void vmExecutionPaused(int line = 0);
    void variablesChanged(tovra::VariableMap variables, QDateTime timestamp);
    void groupVariablesChanged(tovra::VariableMap variables, QDateTime timestamp);
    void events(tovra::EventMap variables, QDateTime timestamp);
    void eventsTableChanged(QVector<tovra::EventDescription> events);
    // Emitted right after vmExecutionStopped when a report carries an error; line is the line
    // given in that report.
    void vmExecutionError(tovra::fb::VMExecutionError error, QString message, uint32_t line);
    void ReadyBytecode(QString text);
    void scratchpadChanged(QString text, tovra::fb::ProgrammingLanguage language);
    void firmwareUpdateProgress(double progress);

private:
    Request setWatchFlag(fb::WatchFlags flag, bool enabled);
    Request setExecutionState(fb::VMExecutionStateCommand command);

    // Shared with the endpoint's other robots and possibly null; the URL, password and
    // firmware-update queries then return empty or false.
    std::shared_ptr<RovixDeviceManagerClientEndpoint> m_endpoint;
    // Null until the registry places the robot in a group; while it is null, the group commands
    // fail with UnknownNode.
    std::shared_ptr<RovixGroup> m_group;
    QUuid m_id;
    QString m_name;
    // Disconnected until the registry reports otherwise, and set back to it on each disconnection
    // of the endpoint.
    Status m_status = Disconnected;
    QString m_fwVersion;
    QString m_fwVersionAvailable;
    fb::VMExecutionState m_vmExecutionState = fb::VMExecutionState_Stopped;
    NodeCapabilities m_capabilities;
    NodeType m_type;
    // The full set of watch bits; each setWatch… call changes one bit and sends the whole set.
    uint32_t m_watchFlags = 0;
    // The connection to the current group's groupChanged, which setGroup cuts and makes again.
    QMetaObject::Connection m_groupConnection;
};

} // namespace tovra

// Gives NodeCapabilities the | and & operators on NodeCapability values outside the class.
Q_DECLARE_OPERATORS_FOR_FLAGS(tovra::RovixNode::NodeCapabilities)
Q_DECLARE_METATYPE(tovra::fb::VMExecutionState)
Q_DECLARE_METATYPE(tovra::fb::VMExecutionError)
Q_DECLARE_METATYPE(tovra::fb::ProgrammingLanguage)
Q_DECLARE_METATYPE(std::shared_ptr<tovra::RovixNode>)
