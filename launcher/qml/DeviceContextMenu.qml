import QtQuick 2.15
import QtQuick.Controls 2.15
import QtGraphicalEffects 1.15
import "."

// The context menu of a robot card. popup() builds a fresh menu at the
// mouse and emits open(), to which the card answers by adding the entries
// that fit the robot (addEntry). The menu closes on Escape or on a press
// outside it and is destroyed then, so `menu` is null while it is closed.
Item {
    id: contextMenu
    // The robot's name, shown as the menu's heading.
    property string title
    property var menu: null
    signal open()

    // The chosen entry's action runs once the menu has closed (at once when
    // it closed before the entry reported the choice), so that the focus
    // the menu hands back cannot undo what the action focused.
    property var __chosen: null

    function popup() {
        if (!menu)
            menu = menuComponent.createObject(contextMenu.parent);
        menu.popup();
        open();
    }

    // Adds an entry that calls `action` when chosen. Without an action the
    // entry cannot be chosen and `hint` says under it what to do instead.
    function addEntry(text, action, hint) {
        if (!menu)
            return null;
        var entry = entryComponent.createObject(menu.contentItem, {
            "text": text,
            "hint": hint || "",
            "enabled": !!action
        });
        entry.triggered.connect(function() {
            if (!action)
                return;
            if (contextMenu.menu)
                contextMenu.__chosen = action;
            else
                action();
        });
        menu.addItem(entry);
        return entry;
    }

    function close() {
        if (menu)
            menu.close();
    }

    Component {
        id: menuComponent
        Menu {
            id: theMenu
            objectName: "deviceContextMenu"
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
            topPadding: 10
            bottomPadding: 10
            implicitWidth: 200
            onClosed: {
                contextMenu.menu = null;
                theMenu.destroy();
                var action = contextMenu.__chosen;
                contextMenu.__chosen = null;
                if (action)
                    action();
            }

            Item {
                objectName: "menuTitle"
                width: 200
                height: 33
                Text {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    height: 32
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    color: "white"
                    font.family: "Roboto"
                    font.pointSize: 9
                    // Robot names come from any device manager: never markup.
                    textFormat: Text.PlainText
                    text: contextMenu.title
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: "#2e2e2e"
                }
            }

            background: Item {
                implicitWidth: 200
                // Qt Quick's software renderer draws no shader effects:
                // there the panel shows without its shadow.
                readonly property bool effects: GraphicsInfo.api !== GraphicsInfo.Software
                Rectangle {
                    id: panel
                    anchors.fill: parent
                    color: Style.dark
                    radius: 5
                    visible: !parent.effects
                }
                DropShadow {
                    visible: parent.effects
                    anchors.fill: panel
                    source: panel
                    color: "#cc000000"
                    radius: 6
                    samples: 17
                }
            }
        }
    }

    Component {
        id: entryComponent
        MenuItem {
            id: entry
            property string hint
            implicitWidth: 200
            implicitHeight: Math.max(32, entryContent.implicitHeight + 12)
            contentItem: Column {
                id: entryContent
                leftPadding: 12
                rightPadding: 12
                spacing: 2
                Text {
                    height: entry.hint.length ? implicitHeight : 20
                    verticalAlignment: Text.AlignVCenter
                    color: entry.enabled ? "white" : "#a0a0a0"
                    font.family: "Roboto"
                    font.pointSize: 9
                    font.bold: true
                    textFormat: Text.PlainText
                    text: entry.text
                }
                Text {
                    objectName: "entryHint"
                    width: entry.availableWidth - 24
                    visible: entry.hint.length > 0
                    wrapMode: Text.WordWrap
                    color: "white"
                    font.family: "Roboto"
                    font.pointSize: 8
                    textFormat: Text.PlainText
                    text: entry.hint
                }
            }
            background: Rectangle {
                color: entry.highlighted ? Style.verydark : "transparent"
            }
        }
    }
}
