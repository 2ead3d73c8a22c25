import QtQuick 2.15
import QtQuick.Dialogs 1.3
import "Markup.js" as Markup

// Asks before a robot's firmware is replaced.
MessageDialog {
    objectName: "firmwareQuestion"
    property string oldVersion
    property string newVersion
    property string deviceName

    title: qsTr("Update Firmware?")
    // The name and the versions come from the device manager: always rich
    // text (the "qt" element says so), with them escaped, so that they show
    // as they are written.
    text: "<qt>" + qsTr("Install Firmware %1 on %2?").arg(Markup.escaped(newVersion)).arg(Markup.escaped(deviceName)) + "</qt>"
    informativeText: qsTr("This should only take a few seconds.\nDo not unplug the device while the update is in progress.")
    icon: StandardIcon.Question
    standardButtons: StandardButton.Yes | StandardButton.No
}
