import QtQuick 2.15

// Tells when the user presses anywhere outside this item: while enabled it lays
// a transparent mouse area over the sensing area (the whole launcher unless
// another item is given), lets every press through and emits pressed() for
// presses outside its own rectangle.
Item {
    id: inverse
    property Item sensingArea: null
    signal pressed()

    property Item __catcher: null

    function __area() {
        if (sensingArea)
            return sensingArea;
        var item = inverse;
        while (item.parent)
            item = item.parent;
        return item;
    }

    function __install() {
        if (__catcher)
            return;
        __catcher = catcherComponent.createObject(__area());
    }

    function __remove() {
        if (!__catcher)
            return;
        __catcher.destroy();
        __catcher = null;
    }

    function __isOutside(area, x, y) {
        if (!inverse.parent)
            return true;
        var p = area.mapToItem(inverse.parent, x, y);
        return p.x < inverse.x || p.y < inverse.y
            || p.x > inverse.x + inverse.width || p.y > inverse.y + inverse.height;
    }

    Component {
        id: catcherComponent
        MouseArea {
            anchors.fill: parent
            z: 100000000
            acceptedButtons: Qt.AllButtons
            propagateComposedEvents: true
            onPressed: {
                mouse.accepted = false;
                if (inverse.__isOutside(this, mouse.x, mouse.y))
                    inverse.pressed();
            }
        }
    }

    onEnabledChanged: enabled ? __install() : __remove()
    Component.onCompleted: if (enabled) __install()
    Component.onDestruction: __remove()
}
