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

    // Adds an entry that calls `action` when chosen.
    function addEntry(text, action) {
        if (!menu)
            return null;
        var entry = entryComponent.createObject(menu.contentItem, { "text": text });
        entry.triggered.connect(function() {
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
                Rectangle {
                    id: panel
                    anchors.fill: parent
                    color: Style.dark
                    radius: 5
                    visible: false
                }
                DropShadow {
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
            implicitWidth: 200
            implicitHeight: 32
            contentItem: Text {
                leftPadding: 12
                verticalAlignment: Text.AlignVCenter
                color: "white"
                font.family: "Roboto"
                font.pointSize: 9
                font.bold: true
                textFormat: Text.PlainText
                text: entry.text
            }
            background: Rectangle {
                color: entry.highlighted ? Style.verydark : "transparent"
            }
        }
    }
}
