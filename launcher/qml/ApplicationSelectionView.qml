import QtQuick 2.15
import QtQuick.Controls 2.15
import org.tovra 1.0
import "."

// Home screen: the logo, a welcome line and one animated icon per
// programming environment.
Rectangle {
    id: home
    property var applications
    property var selectedApp: null
    property var selectedAppLauncher: null
    signal menuRequested()
    property bool menuAvailable: false

    color: Style.main_bg_color

    // The suite's own help pages, installed beside the programs.
    function openProjectPage() {
        if (applications.helpBase.length)
            Qt.openUrlExternally(applications.helpBase + "/index.html");
    }

    function choose(index) {
        appList.currentIndex = -1;
        appList.currentIndex = index;
        var app = applications.model.get(index);
        selectedAppLauncher = applications.launch_function(app);
        selectedApp = app;
    }

    Item {
        id: content
        anchors.fill: parent
        anchors.margins: 4 * Style.window_margin

        Image {
            id: logo
            anchors.top: parent.top
            anchors.horizontalCenter: parent.horizontalCenter
            width: 206
            height: 73
            sourceSize: Qt.size(206, 73)
            source: "qrc:/assets/logo-rovix.svg"
        }

        Text {
            id: welcome
            anchors.top: logo.bottom
            anchors.topMargin: 20
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.RichText
            font.family: "Roboto"
            color: "#333"
            text: qsTr("<div align='center' style='font-size:24px'>Welcome to Rovix Suite</div><div style='font-size:16px'>Choose your programming language to learn with Rovix</div>")
        }

        ListView {
            id: appList
            objectName: "appList"
            anchors.top: welcome.bottom
            anchors.topMargin: Style.window_margin
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            orientation: ListView.Horizontal
            interactive: false
            currentIndex: -1
            model: home.applications ? home.applications.model : null

            delegate: Item {
                id: entry
                width: appList.width / Math.max(1, appList.count)
                height: appList.height
                readonly property real side: Math.max(48, Math.min(appList.height, entry.width - 60, 256))

                AnimatedIcon {
                    id: icon
                    objectName: "appIcon_" + model.appId
                    // Set once the mouse has been over it: from then on it
                    // plays, but only while the home screen shows. Under
                    // another screen or a dialog it would make the whole
                    // window draw every frame for nothing. Its frames are
                    // decoded at the size shown, once, so that playing
                    // costs little more than drawing the window.
                    property bool woken: false
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: entry.side
                    height: entry.side
                    source: model.animatedIcon
                    playing: woken && visible && home.StackView.status !== StackView.Inactive

                    MouseArea {
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onEntered: icon.woken = true
                        onClicked: home.choose(index)
                    }
                }
                Text {
                    anchors.top: icon.bottom
                    anchors.topMargin: 12
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.family: "Roboto"
                    font.pointSize: 12
                    color: "#333"
                    textFormat: Text.PlainText
                    text: model.name
                }
            }
        }
    }

    WindowButtons {
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: Style.window_margin
        menuAvailable: home.menuAvailable
        helpAvailable: !!home.applications && home.applications.helpBase.length > 0
        onHelpClicked: home.openProjectPage()
        onMenuClicked: home.menuRequested()
    }

    Text {
        id: footer
        objectName: "footer"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: Style.window_margin
        font.family: "Roboto"
        color: "#333"
        linkColor: "#0a9eeb"
        textFormat: Text.RichText
        // A link only where the suite's pages are installed.
        text: (applications.helpBase.length ? "<a href='site'>" + qsTr("Rovix Suite") + "</a>" : qsTr("Rovix Suite"))
              + " - " + Qt.application.version
              + (client.localEndpoint ? qsTr("<br/> Local connection ") : "<br/>")
              + (Utils.isZeroconfRunning ? qsTr("Discovery service enabled") : "")
        onLinkActivated: home.openProjectPage()
    }
}
