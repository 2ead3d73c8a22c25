import QtQuick 2.15
import QtTest 1.15
import org.tovra 1.0

Item {
    id: root
    width: 1280
    height: 800

    TestCase {
        name: "FirmwareUpdate"
        when: windowShown

        property var launcher: null
        readonly property string robotId: "{6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70}"

        function cleanup() {
            if (launcher)
                launcher.destroy();
            launcher = null;
            simulators.stopAll();
            tryVerify(function() { return client.localEndpoint === null }, 10000);
        }

        function localRobot() {
            var local = client.localEndpoint;
            if (!local)
                return null;
            var nodes = local.nodes;
            for (var i = 0; i < nodes.length; ++i) {
                if (String(nodes[i].id) === robotId)
                    return nodes[i];
            }
            return null;
        }

        function test_main_window_has_the_hidden_menu() {
            var component = Qt.createComponent("qrc:/qml/main.qml");
            compare(component.status, Component.Ready, component.errorString());
            launcher = component.createObject(root, { width: root.width, height: root.height });
            var menu = findChild(launcher, "settingsMenu");
            verify(menu);
            verify(!menu.visible);
            compare(menu.height, root.height);
        }

        // The robot's name and versions come from its device manager: the
        // question shows them as they are written.
        function test_question_shows_names_as_written_data() {
            return [
                { tag: "plain", name: "Blue Rovix", version: "13" },
                { tag: "markup", name: "<b>x</b><img src=\"http://127.0.0.1:9/leak.png\">", version: "<i>13</i>" },
                { tag: "entities", name: "R&amp;D <3", version: "13 & more" },
            ];
        }

        function test_question_shows_names_as_written(data) {
            var component = Qt.createComponent("qrc:/qml/FirmwareUpdateDialog.qml");
            compare(component.status, Component.Ready, component.errorString());
            var dialog = component.createObject(root, { deviceName: data.name, newVersion: data.version, oldVersion: "12" });
            verify(dialog);
            compare(probe.shownText(dialog.text), "Install Firmware " + data.version + " on " + data.name + "?");
            dialog.destroy();
        }

        function openLauncher() {
            var component = Qt.createComponent("qrc:/qml/main.qml");
            compare(component.status, Component.Ready, component.errorString());
            launcher = component.createObject(root, { width: root.width, height: root.height });
            return launcher;
        }

        function startWithRobot() {
            var port = simulators.start(["--dongles", "0", "--robot", robotId + ",type=usb,name=Blue <Rovix>,fw=12,fw-available=13"]);
            verify(port > 0);
            simulators.connectLocal(port);
            tryVerify(function() { return localRobot() !== null }, 10000);
            return port;
        }

        readonly property string question: "Update Firmware?"
        readonly property string failureTitle: "Firmware not updated"

        // The message boxes of that title on screen.
        function shown(title) {
            return probe.shownMessageBoxes().filter(function(box) { return box.title === title });
        }

        // Answers the question as the user does, with a click on "Yes".
        function answerYes() {
            tryVerify(function() { return shown(question).length === 1 }, 5000, "the question on screen");
            verify(probe.clickMessageBoxButton(question, "Yes"));
        }

        // The failure as the user sees it: one message on screen with these
        // texts, that goes away, and is gone, once its button is clicked.
        function checkFailureShown(text, informativeText, detailedText) {
            tryVerify(function() { return shown(failureTitle).length === 1 }, 10000, "the failure on screen");
            var box = shown(failureTitle)[0];
            compare(box.text, text);
            compare(box.informativeText, informativeText);
            compare(box.detailedText, detailedText);
            verify(probe.clickMessageBoxButton(failureTitle, "OK"));
            tryVerify(function() { return shown(failureTitle).length === 0 }, 5000, "the failure closed");
            tryVerify(function() { return findChild(launcher, "firmwareFailure") === null }, 5000,
                      "the closed message is gone");
        }

        // A robot that another program holds (the editor programs it) is
        // not upgraded; the window says why and what to do, and the update
        // can be started again once the robot is free.
        function test_robot_in_use_is_told() {
            var port = startWithRobot();
            verify(simulators.holdRobot(port, robotId));
            tryCompare(localRobot(), "status", RovixNode.Busy, 10000);
            openLauncher();
            launcher.upgradeRobotFirmware(localRobot());
            answerYes();
            checkFailureShown("Blue <Rovix> is in use by another program, so its firmware was not updated.",
                              "Close the program that uses this robot (for example Pivra or Velkor Studio), then start the update again.",
                              "Node busy");
            compare(launcher.firmwareUpgradesRunning, 0);
            verify(localRobot().hasAvailableFirmwareUpdate, "nothing was installed");
        }

        // A robot unplugged while the question was asked: the window says
        // that nothing was installed, and what to check.
        function test_robot_gone_is_told() {
            var port = startWithRobot();
            var robot = localRobot();
            openLauncher();
            launcher.upgradeRobotFirmware(robot);
            verify(simulators.command(port, "unplug robot " + robotId));
            tryVerify(function() { return localRobot() === null }, 10000);
            answerYes();
            checkFailureShown("The firmware of Blue <Rovix> was not updated.",
                              "Check that the robot is still connected with its USB cable, then start the update again.",
                              "");
        }

        function test_upgrade_to_the_end() {
            var port = simulators.start(["--dongles", "0", "--robot", robotId + ",type=usb,name=Blue Rovix,fw=12,fw-available=13"]);
            verify(port > 0);
            simulators.connectLocal(port);
            tryVerify(function() { return localRobot() !== null }, 10000);
            var robot = localRobot();
            verify(robot.hasAvailableFirmwareUpdate);

            var component = Qt.createComponent("qrc:/qml/main.qml");
            compare(component.status, Component.Ready, component.errorString());
            launcher = component.createObject(root, { width: root.width, height: root.height });
            var dialog = launcher.upgradeRobotFirmware(robot);
            verify(dialog);
            compare(dialog.title, "Update Firmware?");
            compare(probe.shownText(dialog.text), "Install Firmware 13 on Blue Rovix?");
            compare(dialog.oldVersion, "12");

            var progress = [];
            robot.firmwareUpdateProgress.connect(function(value) { progress.push(value); });
            dialog.yes();
            compare(launcher.firmwareUpgradesRunning, 1);
            tryVerify(function() { return progress.length > 0 && progress[progress.length - 1] === 1 }, 15000);
            for (var i = 1; i < progress.length; ++i)
                verify(progress[i] >= progress[i - 1], "progress only grows");
            tryCompare(launcher, "firmwareUpgradesRunning", 0, 15000);
            // The robot comes back on its new firmware.
            tryVerify(function() { var r = localRobot(); return r !== null && r.fwVersion === "13" }, 15000);
            verify(!localRobot().hasAvailableFirmwareUpdate);
        }
    }
}
