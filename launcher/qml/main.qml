import QtQuick 2.15
import QtQuick.Controls 2.15
import org.tovra 1.0
import "."

// Root of the launcher's window: the home screen, and a robot selection
// screen for the chosen programming environment slid over it.
Item {
    id: launcher
    objectName: "launcher"

    property var selectedApp: home.selectedApp
    property var selectedAppLauncher: home.selectedAppLauncher
    // Firmware upgrades started from this window and not yet ended: the
    // device manager must not be stopped under them.
    property int firmwareUpgradesRunning: 0

    // A dialog that fills the window (an opaque rectangle over all of it)
    // hides the screens: hidden, they need no drawing, and nothing of them
    // can keep the window drawing behind it.
    readonly property bool screensCovered: {
        for (var i = 0; i < children.length; ++i) {
            var child = children[i];
            if (child !== stack && child.visible && child.color !== undefined && child.color.a === 1
                    && child.x <= 0 && child.y <= 0 && child.width >= width && child.height >= height)
                return true;
        }
        return false;
    }

    onSelectedAppChanged: goToDeviceSelectionWithApp()

    function goToDeviceSelectionWithApp() {
        if (!selectedApp || stack.depth !== 1)
            return;
        stack.push(selectionScreen.createObject(stack));
    }

    // Asks, then replaces the robot's firmware; the robot's card shows the
    // progress.
    function upgradeRobotFirmware(robot) {
        var component = Qt.createComponent("FirmwareUpdateDialog.qml");
        var dialog = component.createObject(launcher, {
            oldVersion: robot.fwVersion,
            newVersion: robot.fwVersionAvailable,
            deviceName: robot.name
        });
        if (!dialog) {
            console.error("Error creating dialog");
            return null;
        }
        var name = robot.name;
        dialog.yes.connect(function() {
            // The robot went away (unplugged) while the question was asked.
            if (typeof robot.upgradeFirmware !== "function") {
                showFirmwareFailure(name, null);
                return;
            }
            firmwareUpgradesRunning += 1;
            Request.onFinished(robot.upgradeFirmware(), function(success, result) {
                firmwareUpgradesRunning -= 1;
                if (success)
                    return;
                console.error("Firmware upgrade failed:", result ? result.toString() : "");
                showFirmwareFailure(name, result);
            });
        });
        dialog.visible = true;
        return dialog;
    }

    // Says in the window why an upgrade did not happen (the device
    // manager's error, or none when the connection was lost).
    function showFirmwareFailure(robotName, error) {
        var component = Qt.createComponent("FirmwareUpdateFailedDialog.qml");
        var dialog = component.createObject(launcher, {
            deviceName: robotName,
            errorCode: error ? error.error() : 0,
            errorText: error ? error.toString() : ""
        });
        if (!dialog) {
            console.error("Error creating dialog");
            return null;
        }
        dialog.visible = true;
        return dialog;
    }

    function goToAppSelectionScreen() {
        if (stack.depth > 1)
            stack.pop();
    }

    Applications {
        id: applications
    }

    BottomEasingStackView {
        id: stack
        objectName: "screens"
        anchors.fill: parent
        visible: !launcher.screensCovered
        initialItem: ApplicationSelectionView {
            id: home
            applications: applications
            menuAvailable: true
            onMenuRequested: settingsMenu.visible = true
        }
    }

    SettingsMenu {
        id: settingsMenu
        anchors.top: parent.top
        anchors.bottom: parent.bottom
    }

    Component {
        id: selectionScreen
        RovixSelectionView {
            application: launcher.selectedApp
            StackView.onRemoved: destroy()
        }
    }
}
