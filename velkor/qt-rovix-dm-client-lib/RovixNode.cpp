/*
 * Holds one robot's state and sends its commands. The registry pushes the name, status,
 * capabilities, group and firmware versions through setters, and the device manager's reports come
 * in through the on… handlers, which emit them again as signals. The name, status, capability and
 * group signals are chained into modified, so a binding on modified sees each of them. Commands
 * pass to the shared endpoint with the robot's id and return its request. Group commands go
 * through the robot's group and, when it has none, end through failedRequest. The robot hears of
 * its group's membership changes through a connection that setGroup replaces each time.
 */
#include "RovixNode.h"

#include "RovixDeviceManagerClientEndpoint.h"
#include "RovixGroup.h"

#include <QVersionNumber>

namespace tovra {

namespace {

// A command that needs the robot's group cannot be sent once the robot left
// the registry; its request ends with an error from the event loop, as an
// answer would, so watchers connected after the call still see it end.
Request failedRequest(Error::E code)
{
    Request request = Request::create();
    const auto data = request.data();
    // The lambda holds its own copy of the request's data pointer, so the queued error still lands
    // when the caller throws away the returned Request.
    QMetaObject::invokeMethod(
        data.get(), [data, code] { data->setError(Error(code)); }, Qt::QueuedConnection);
    return request;
}

// Signal arguments and command results that queued connections, spies and
// QML must know by name.
void registerSignalTypes()
{
    // A function-local static runs the registration once per process, and C++11 makes that first
    // run thread-safe, however many robots are built.
    static const bool registered = [] {
        qRegisterMetaType<Request>("tovra::Request");
        qRegisterMetaType<CompilationRequest>("tovra::CompilationRequest");
        qRegisterMetaType<BreakpointsRequest>("tovra::BreakpointsRequest");
        qRegisterMetaType<VelkorVMDescriptionRequest>("tovra::VelkorVMDescriptionRequest");
        qRegisterMetaType<uint32_t>("uint32_t");
        qRegisterMetaType<VariableMap>("tovra::VariableMap");
        qRegisterMetaType<EventMap>("tovra::EventMap");
        qRegisterMetaType<QVector<EventDescription>>("QVector<tovra::EventDescription>");
        qRegisterMetaType<fb::VMExecutionError>("tovra::fb::VMExecutionError");
        qRegisterMetaType<fb::ProgrammingLanguage>("tovra::fb::ProgrammingLanguage");
        qRegisterMetaType<fb::VMExecutionState>("tovra::fb::VMExecutionState");
        return true;
    }();
    Q_UNUSED(registered)
}

} // namespace

RovixNode::RovixNode(std::shared_ptr<RovixDeviceManagerClientEndpoint> endpoint, const QUuid& id,
                     const QString& name, NodeType type, QObject* parent)
    : QObject(parent), m_endpoint(std::move(endpoint)), m_id(id), m_name(name), m_type(type)
{
    registerSignalTypes();
    // A robot without an endpoint never hears of a disconnection and keeps whatever status the
    // registry last set.
    if (m_endpoint) {
        // Every loss of the connection is reported, also to a robot that
        // already reads Disconnected.
        connect(m_endpoint.get(), &RovixDeviceManagerClientEndpoint::disconnected, this, [this] {
            m_status = Disconnected;
            emit statusChanged();
        });
    }
    // These four notifications all end in modified; setFirmwareVersions emits modified directly
    // instead.
    connect(this, &RovixNode::groupChanged, this, &RovixNode::modified);
    connect(this, &RovixNode::nameChanged, this, &RovixNode::modified);
    connect(this, &RovixNode::statusChanged, this, &RovixNode::modified);
    connect(this, &RovixNode::capabilitiesChanged, this, &RovixNode::modified);
}

QUuid RovixNode::group_id() const
{
    // An empty QUuid stands for having no group.
    return m_group ? m_group->uuid() : QUuid();
}

bool RovixNode::hasAvailableFirmwareUpdate() const
{
    // Only a localhost peer offers updates.
    if (!m_endpoint || !m_endpoint->isLocalhostPeer())
        return false;
    // "14" and "14.0" name the same firmware: trailing zeros do not count.
    const QVersionNumber current = QVersionNumber::fromString(m_fwVersion).normalized();
    const QVersionNumber available = QVersionNumber::fromString(m_fwVersionAvailable).normalized();
    // For example, current 14 and available 14.1 normalize to 14 and 14.1, and the comparison is
    // negative, so an update is offered; 14.1 against 14.1.0 compares equal, so none is offered.
    return QVersionNumber::compare(current, available) < 0;
}

bool RovixNode::isInGroup() const
{
    // A robot with no group counts as grouped, and so does one whose group has any number of live
    // members other than exactly one; only a robot alone in its group is reported as not in a
    // group.
    return !m_group || !m_group->hasSingleNode();
}

QObject* RovixNode::endpoint_qml() const
{
    return m_endpoint.get();
}

QUrl RovixNode::websocketEndpoint() const
{
    return m_endpoint ? m_endpoint->websocketConnectionUrl() : QUrl();
}

QUrl RovixNode::tcpEndpoint() const
{
    return m_endpoint ? m_endpoint->tcpConnectionUrl() : QUrl();
}

QString RovixNode::password() const
{
    return m_endpoint ? m_endpoint->passwordText() : QString();
}

void RovixNode::setName(const QString& name)
{
    if (name == m_name)
        return;
    m_name = name;
    emit nameChanged();
}

void RovixNode::setStatus(const Status& status)
{
    if (status == m_status)
        return;
    m_status = status;
    emit statusChanged();
}

void RovixNode::setCapabilities(const NodeCapabilities& capabilities)
{
    if (capabilities == m_capabilities)
        return;
    m_capabilities = capabilities;
    emit capabilitiesChanged();
}

void RovixNode::setGroup(std::shared_ptr<RovixGroup> group)
{
    // The old group's connection is cut first, so a robot moved between groups stops reacting to
    // its former group; replacing the pointer can release the last reference to the old group.
    disconnect(m_groupConnection);
    m_group = std::move(group);
    if (m_group)
        m_groupConnection = connect(m_group.get(), &RovixGroup::groupChanged, this, &RovixNode::groupChanged);
    emit groupChanged();
}

void RovixNode::setFirmwareVersions(const QString& current, const QString& available)
{
    if (current == m_fwVersion && available == m_fwVersionAvailable)
        return;
    m_fwVersion = current;
    m_fwVersionAvailable = available;
    // The registry sets the versions after regrouping the robot, so the
    // `modified` of that step came too early for bindings to see them.
    emit modified();
}

void RovixNode::onExecutionStateChanged(const fb::VMExecutionStateChangedT& update)
{
    // An error report emits vmExecutionStopped and then vmExecutionError, without storing the
    // state, so vmExecutionState keeps the last state reported without an error.
    if (update.error != fb::VMExecutionError_NoError) {
        emit vmExecutionStopped();
        emit vmExecutionError(update.error, QString::fromStdString(update.error_msg), update.line);
        return;
    }
    m_vmExecutionState = update.state;
    emit vmExecutionStateChanged();
    // vmExecutionStateChanged always comes first, then at most one transition signal; a state
    // outside the three listed is stored and announced only as a change.
    switch (update.state) {
    case fb::VMExecutionState_Stopped:
        emit vmExecutionStopped();
        break;
    case fb::VMExecutionState_Running:
        emit vmExecutionStarted();
        break;
    case fb::VMExecutionState_Paused:
        emit vmExecutionPaused(int(update.line));
        break;
    default:
        break;
    }
}

void RovixNode::onVariablesChanged(VariableMap variables, const QDateTime& timestamp)
{
    emit variablesChanged(variables, timestamp);
}

void RovixNode::onEvents(const EventMap& events, const QDateTime& timestamp)
{
    emit this->events(events, timestamp);
}

void RovixNode::onFirmwareUpgradeProgress(double progress)
{
    emit firmwareUpdateProgress(progress);
}

void RovixNode::onGroupVariablesChanged(VariableMap variables, const QDateTime& timestamp)
{
    emit groupVariablesChanged(variables, timestamp);
}

void RovixNode::onScratchpadChanged(const QString& text, fb::ProgrammingLanguage language)
{
    emit scratchpadChanged(text, language);
}

void RovixNode::onReadyBytecode(const QString& text)
{
    emit ReadyBytecode(text);
}

void RovixNode::onEventsTableChanged(const QVector<EventDescription>& events)
{
    emit eventsTableChanged(events);
}

Request RovixNode::updateWatchedInfos()
{
    return m_endpoint->set_watch_flags(m_id, int(m_watchFlags));
}

Request RovixNode::rename(const QString& newName)
{
    // An unchanged name returns a default Request and contacts no one. Otherwise nameChanged fires
    // while the old name is still stored, so bindings read the old name again, and then the rename
    // is sent.
    if (newName == m_name)
        return Request();
    emit nameChanged();
    return m_endpoint->renameNode(m_id, newName);
}

Request RovixNode::lock()
{
    return m_endpoint->lock(m_id);
}

Request RovixNode::unlock()
{
    return m_endpoint->unlock(m_id);
}

// The three code commands differ only in the endpoint call and the option: compile sends with no
// option, load asks for the code to be loaded on the robot, and save goes through save_code.
CompilationRequest RovixNode::compile_velkor_code(const QByteArray& code)
{
    return m_endpoint->send_code(m_id, code, fb::ProgrammingLanguage_Velkor, fb::CompilationOptions_NoOption);
}

CompilationRequest RovixNode::load_velkor_code(const QByteArray& code)
{
    return m_endpoint->send_code(m_id, code, fb::ProgrammingLanguage_Velkor,
                                 fb::CompilationOptions_LoadOnTarget);
}

CompilationRequest RovixNode::save_velkor_code(const QByteArray& code)
{
    return m_endpoint->save_code(m_id, code, fb::ProgrammingLanguage_Velkor,
                                 fb::CompilationOptions_LoadOnTarget);
}

// Each execution command below maps to one VMExecutionStateCommand value, sent under the robot's
// id.
Request RovixNode::setExecutionState(fb::VMExecutionStateCommand command)
{
    return m_endpoint->setNodeExecutionState(m_id, command);
}

Request RovixNode::stop()
{
    return setExecutionState(fb::VMExecutionStateCommand_Stop);
}

Request RovixNode::run()
{
    return setExecutionState(fb::VMExecutionStateCommand_Run);
}

Request RovixNode::pause()
{
    return setExecutionState(fb::VMExecutionStateCommand_Pause);
}

Request RovixNode::reboot()
{
    return setExecutionState(fb::VMExecutionStateCommand_Reboot);
}

Request RovixNode::step()
{
    return setExecutionState(fb::VMExecutionStateCommand_Step);
}

Request RovixNode::stepToNextLine()
{
    return setExecutionState(fb::VMExecutionStateCommand_StepToNextLine);
}

Request RovixNode::writeProgramToDeviceMemory()
{
    return setExecutionState(fb::VMExecutionStateCommand_WriteProgramToDeviceMemory);
}

BreakpointsRequest RovixNode::setBreakPoints(const QVector<uint>& breakpoints)
{
    return m_endpoint->setNodeBreakPoints(m_id, breakpoints);
}

Request RovixNode::setWatchFlag(fb::WatchFlags flag, bool enabled)
{
    // The bit changes locally before the whole set is sent, so the subscription requested last
    // always matches m_watchFlags.
    if (enabled)
        m_watchFlags |= uint32_t(flag);
    else
        m_watchFlags &= ~uint32_t(flag);
    return updateWatchedInfos();
}

Request RovixNode::setWatchVariablesEnabled(bool enabled)
{
    return setWatchFlag(fb::WatchFlags_Variables, enabled);
}

Request RovixNode::setWatchEventsEnabled(bool enabled)
{
    return setWatchFlag(fb::WatchFlags_Events, enabled);
}

Request RovixNode::setWatchSharedVariablesEnabled(bool enabled)
{
    return setWatchFlag(fb::WatchFlags_SharedVariables, enabled);
}

Request RovixNode::setWatchEventsDescriptionEnabled(bool enabled)
{
    return setWatchFlag(fb::WatchFlags_EventsDescription, enabled);
}

Request RovixNode::setWatchVMExecutionStateEnabled(bool enabled)
{
    return setWatchFlag(fb::WatchFlags_VMExecutionState, enabled);
}

VelkorVMDescriptionRequest RovixNode::fetchVelkorVMDescription()
{
    return m_endpoint->fetchVelkorVMDescription(m_id);
}

Request RovixNode::setVariables(const VariableMap& variables)
{
    return m_endpoint->setNodeVariables(m_id, variables);
}

Request RovixNode::setGroupVariables(const VariableMap& variables)
{
    // Without a group, nothing is sent and the request fails later, from the event loop, with
    // UnknownNode.
    if (!m_group)
        return failedRequest(Error::UnknownNode);
    return m_group->setSharedVariables(variables);
}

Request RovixNode::addEvent(const EventDescription& d)
{
    if (!m_group)
        return failedRequest(Error::UnknownNode);
    return m_group->addEvent(d);
}

Request RovixNode::removeEvent(const QString& name)
{
    if (!m_group)
        return failedRequest(Error::UnknownNode);
    return m_group->removeEvent(name);
}

Request RovixNode::emitEvent(const QString& name, const QVariant& value)
{
    // One named event becomes an EventMap with a single entry.
    return m_endpoint->emitNodeEvents(m_id, EventMap{{name, value}});
}

Request RovixNode::setScratchPad(const QByteArray& data)
{
    // Scratchpad data is always tagged as Velkor.
    return m_endpoint->setScratchPad(m_id, data, fb::ProgrammingLanguage_Velkor);
}

Request RovixNode::upgradeFirmware()
{
    return m_endpoint->upgradeFirmware(m_id);
}

} // namespace tovra
