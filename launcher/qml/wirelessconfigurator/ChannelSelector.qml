import QtQuick 2.15

// Choice of one of the three radio channels.
Row {
    id: selector
    property int channel: 0
    spacing: 20

    Repeater {
        model: 3
        ChannelButton {
            objectName: "channelButton" + index
            channel: index
            // A channel outside 0-2 (none chosen) shows the first one.
            selected: selector.channel === index || (index === 0 && (selector.channel < 0 || selector.channel > 2))
            onClicked: selector.channel = index
        }
    }
}
