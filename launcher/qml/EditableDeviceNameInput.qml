import QtQuick 2.15
import QtQuick.Controls 2.15
import QtGraphicalEffects 1.15
import "."

// A robot's name that can be edited in place. Return, a click elsewhere or
// leaving the field sends the typed name (accepted()); Escape gives up the
// edit. Nothing is sent unless the user changed the name, and an empty name
// never is. Either way the field shows `deviceName` again: the new name
// appears once the device manager reports it. The field always shows the
// whole name; what the user types is held to `typedLength` characters.
// The text is always plain (a name from a device manager is never markup).
// The card that holds the field starts editing on a double click.
TextField {
    id: field
    property string deviceName
    property bool editable: true
    readonly property bool editing: !readOnly
    readonly property real largestSize: 12
    readonly property real smallestSize: 9.1
    // The longest name a user may type. A longer name from a device manager
    // is shown whole and may be shortened, but typing never lengthens it.
    readonly property int typedLength: 30
    // The user changed the text since editing started.
    property bool changed: false

    readOnly: true
    // Presses reach the card below while the name is only shown.
    enabled: editing
    text: deviceName
    // No bound while the name is only shown: a bound would cut it.
    maximumLength: editing ? Math.max(typedLength, lengthLimit) : 32767
    property int lengthLimit: typedLength
    horizontalAlignment: TextInput.AlignHCenter
    verticalAlignment: TextInput.AlignVCenter
    wrapMode: TextInput.WrapAnywhere
    color: "white"
    selectionColor: "#0a9eeb"
    selectedTextColor: "white"
    font.family: "Roboto"
    font.pointSize: largestSize
    font.bold: readOnly
    padding: 2
    selectByMouse: editing
    hoverEnabled: false

    onDeviceNameChanged: {
        lengthLimit = deviceName.length;
        text = deviceName;
    }
    // Only what the user does: Qt emits it for typing, deleting, pasting
    // and undo, never for a text set by the program.
    onTextEdited: {
        changed = true;
        lengthLimit = text.length;
    }
    onTextChanged: fitText()
    onWidthChanged: fitText()

    // Long names shrink, down to a size still readable on the card.
    TextMetrics {
        id: metrics
        font.family: field.font.family
        font.bold: field.font.bold
    }

    function fitText() {
        var size = largestSize;
        metrics.text = text;
        metrics.font.pointSize = size;
        while (metrics.boundingRect.width >= width - 9 && size >= smallestSize) {
            size -= 0.1;
            metrics.font.pointSize = size;
        }
        font.pointSize = size;
    }

    function startEditing() {
        if (!editable)
            return;
        changed = false;
        lengthLimit = text.length;
        readOnly = false;
        forceActiveFocus();
        selectAll();
    }

    // Sends the typed name unless it is empty or the user changed nothing,
    // then leaves editing.
    function finishEditing() {
        if (readOnly)
            return;
        var typed = text.trim();
        readOnly = true;
        if (changed && typed.length > 0 && typed !== deviceName) {
            text = typed;
            field.textEdited();
            field.accepted();
        }
        text = deviceName;
        focus = false;
    }

    function cancelEditing() {
        if (readOnly)
            return;
        readOnly = true;
        text = deviceName;
        focus = false;
    }

    Keys.onReturnPressed: finishEditing()
    Keys.onEnterPressed: finishEditing()
    Keys.onEscapePressed: cancelEditing()
    onActiveFocusChanged: if (!activeFocus) finishEditing()

    InverseMouseArea {
        anchors.fill: parent
        enabled: field.editing
        onPressed: field.finishEditing()
    }

    cursorDelegate: Rectangle {
        id: cursor
        width: 2
        color: "#0a9eeb"
        property bool shown: true
        visible: field.activeFocus && field.editing && field.selectedText.length === 0 && shown
        Timer {
            running: field.activeFocus && field.editing
            repeat: true
            interval: Math.max(100, Qt.styleHints.cursorFlashTime / 2)
            onTriggered: cursor.shown = !cursor.shown
        }
        Connections {
            target: field
            function onCursorPositionChanged() { cursor.shown = true; }
        }
    }

    background: Item {
        Rectangle {
            id: editBackground
            anchors.fill: parent
            visible: field.editing
            color: Style.light
            radius: 2
        }
        // Not drawn by Qt Quick's software renderer, which has no shader
        // effects.
        Glow {
            anchors.fill: editBackground
            source: editBackground
            visible: field.editing && GraphicsInfo.api !== GraphicsInfo.Software
            radius: 3
            spread: 0.1
            color: "#0a9eeb"
        }
    }
}
