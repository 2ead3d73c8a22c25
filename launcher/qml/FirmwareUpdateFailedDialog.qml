import QtQuick 2.15
import QtQuick.Dialogs 1.3
import "Markup.js" as Markup

// Tells that a robot's firmware was not replaced, and what to do about it.
MessageDialog {
    objectName: "firmwareFailure"
    property string deviceName
    // The device manager's error code; 0 when the request ended without an
    // answer (the connection to the device manager was lost).
    property int errorCode: 0
    // The device manager's own words for it, shown on demand.
    property string errorText
    // The device manager's "Node busy": another program holds the robot.
    readonly property bool robotInUse: errorCode === 3

    title: qsTr("Firmware not updated")
    // The name comes from the device manager: escaped into rich text, as in
    // the question before the update.
    text: "<qt>" + (robotInUse ? qsTr("%1 is in use by another program, so its firmware was not updated.")
                               : qsTr("The firmware of %1 was not updated.")).arg(Markup.escaped(deviceName)) + "</qt>"
    informativeText: robotInUse
                     ? qsTr("Close the program that uses this robot (for example Pivra or Velkor Studio), then start the update again.")
                     : qsTr("Check that the robot is still connected with its USB cable, then start the update again.")
    detailedText: errorText
    icon: StandardIcon.Warning
    standardButtons: StandardButton.Ok

    // Made for one failure: gone once the user has closed it. (A dialog of
    // this kind tells of its showing and hiding by visibilityChanged.)
    onVisibilityChanged: {
        if (!visible)
            destroy();
    }
}
