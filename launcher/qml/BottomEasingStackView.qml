import QtQuick 2.15
import QtQuick.Controls 2.15

// A screen stack whose screens come up from the bottom and go back down.
StackView {
    id: stack
    readonly property int slideDuration: 250
    readonly property real direction: LayoutMirroring.enabled ? -1 : 1

    pushEnter: Transition {
        NumberAnimation {
            property: "y"
            from: stack.direction * stack.height
            to: 0
            duration: stack.slideDuration
            easing.type: Easing.InCubic
        }
    }
    pushExit: Transition {}
    popEnter: Transition {}
    popExit: Transition {
        NumberAnimation {
            property: "y"
            from: 0
            to: stack.direction * stack.height
            duration: stack.slideDuration
            easing.type: Easing.OutCubic
        }
    }
}
