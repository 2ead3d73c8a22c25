import QtQuick 2.15
import ".."

// Entry of a 16-bit network identifier as 1 to 4 hexadecimal digits.
Rectangle {
    id: field
    property alias text: input.text
    readonly property bool acceptable: input.acceptableInput
    // The typed identifier, or -1 while the field holds none.
    readonly property int value: input.acceptableInput ? parseInt(input.text, 16) : -1

    width: 120
    height: 40
    radius: 5
    color: Style.mid

    TextInput {
        id: input
        objectName: "networkIdInput"
        anchors.fill: parent
        anchors.margins: 8
        verticalAlignment: TextInput.AlignVCenter
        horizontalAlignment: TextInput.AlignHCenter
        color: "white"
        font.bold: true
        font.pointSize: 16
        font.capitalization: Font.AllUppercase
        maximumLength: 4
        selectByMouse: true
        validator: RegularExpressionValidator { regularExpression: /[0-9A-Fa-f]{1,4}/ }
    }
}
