import QtQuick 2.15
import QtQuick.Dialogs 1.3

// Asks before a robot's firmware is replaced.
MessageDialog {
    property string oldVersion
    property string newVersion
    property string deviceName

    title: qsTr("Update Firmware?")
    text: qsTr("Install Firmware %1 on %2?").arg(newVersion).arg(deviceName)
    informativeText: qsTr("This should only take a few seconds.\nDo not unplug the device while the update is in progress.")
    icon: StandardIcon.Question
    standardButtons: StandardButton.Yes | StandardButton.No
}
