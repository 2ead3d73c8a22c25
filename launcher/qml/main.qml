import QtQuick 2.15
import QtQuick.Controls 2.15
import "."

// Root of the launcher's window: the home screen, and a robot selection
// screen for the chosen programming environment slid over it.
Item {
    id: launcher
    objectName: "launcher"

    property var selectedApp: home.selectedApp
    property var selectedAppLauncher: home.selectedAppLauncher

    onSelectedAppChanged: goToDeviceSelectionWithApp()

    function goToDeviceSelectionWithApp() {
        if (!selectedApp || stack.depth !== 1)
            return;
        stack.push(selectionScreen.createObject(stack));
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
        initialItem: ApplicationSelectionView {
            id: home
            applications: applications
        }
    }

    Component {
        id: selectionScreen
        RovixSelectionView {
            application: launcher.selectedApp
            StackView.onRemoved: destroy()
        }
    }
}
