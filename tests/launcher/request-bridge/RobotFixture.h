#pragma once

#include "DeviceManagerPeer.h"
#include "RovixDeviceManagerClientEndpoint.h"
#include "RovixNode.h"

#include <QObject>
#include <memory>
#include <vector>

// Robots announced by an in-process test device manager, for the QML tests
// that follow real requests from a robot's commands to the device manager's
// answer or the loss of the connection.
class RobotFixture : public QObject
{
    Q_OBJECT
public:
    // Lets every robot and connection go while the event loop still runs.
    void release();

    // A new connection to the test device manager and the robot it
    // announces on it; null when that failed.
    Q_INVOKABLE QObject* connectRobot();
    // How the device manager answers "stop" from now on: 0 completes it,
    // -1 leaves it unanswered, anything else is that error code.
    Q_INVOKABLE void answerStopWith(int code);
    // Drops the latest connection, as a device manager that went away.
    Q_INVOKABLE void dropConnection() { m_peer.abort(); }

private:
    tovra::test::DeviceManagerPeer m_peer;
    bool m_listening = false;
    std::vector<std::shared_ptr<tovra::RovixDeviceManagerClientEndpoint>> m_endpoints;
    std::vector<std::shared_ptr<tovra::RovixNode>> m_robots;
};
