import QtQuick 2.15
import QtTest 1.15
import org.tovra 1.0

// A robot announced by a device manager, as the launcher's screens see it.
TestCase {
    name: "RobotNodeFromQml"

    function test_readsTheRobot() {
        compare(robot.name, "Thymio")
        compare(robot.status, RovixNode.Ready)
        compare(robot.type, RovixNode.Rovix2Wireless)
        compare(robot.capabilities, RovixNode.Rename | RovixNode.FirmwareUpgrade)
        verify(!(robot.capabilities & RovixNode.ForceResetAndStop))
        compare(robot.endpoint.hostName, "127.0.0.1")
    }

    function test_stopsTheRobot() {
        robot.stop()
        tryCompare(peer, "lastCommand", "SetVMExecutionState")
    }
}
