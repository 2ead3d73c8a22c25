import QtQuick 2.15
import QtQuick.Dialogs 1.3

// Asks before the pairing wizard takes the wireless robots offline.
MessageDialog {
    title: qsTr("Open the Wireless Rovix network configurator?")
    text: qsTr("All Wireless Rovix robots associated to the Wireless dongle plugged on this computer will be disconnected until the Wireless Rovix network configuration window is closed.\nContinue?")
    icon: StandardIcon.Question
    standardButtons: StandardButton.Yes | StandardButton.No
}
