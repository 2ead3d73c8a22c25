import QtQuick 2.15
import QtQuick.Controls 2.15
import org.tovra 1.0
import "."
import "SelectionRules.js" as Rules

// Robot selection for one programming environment: its description on one
// side, the robots of every device manager on the other, and the button that
// starts the environment with the chosen robot.
Rectangle {
    id: view
    objectName: "selectionView"
    property var application: null
    property alias selectedDevice: grid.selectedDevice
    property string launchError: ""
    readonly property bool landscape: width > height
    readonly property bool installed: isSelectedApplicationInstalled()
    readonly property int cell: 172
    // The environment's help in the interface language, else in English.
    readonly property string helpPage: application && application.helpUrl.length
                                       ? Utils.filenameForLocale(application.helpUrl) : ""

    color: Style.mid

    function isSelectedDeviceReady() {
        return application ? Rules.isSelectedDeviceReady(application, selectedDevice) : false;
    }

    function isSelectedApplicationInstalled() {
        return application ? Utils.isApplicationInstalled(application.appId) : false;
    }

    function launchButtonText() {
        return application ? Rules.launchButtonText(application, selectedDevice, installed) : "";
    }

    function openInstallationURLForSelectedApp() {
        if (application && application.installUrl.length)
            Qt.openUrlExternally(application.installUrl);
    }

    function launchSelectedAppWithSelectedDevice() {
        var robot = selectedDevice;
        var launch = launcher.selectedAppLauncher;
        if (!launch) {
            console.error("No launch function");
            return;
        }
        if (!robot)
            return;
        var app = launcher.selectedApp;
        var started = true;
        if (app.appId !== "studio" || isSelectedDeviceReady())
            started = launch(robot);
        if (!started) {
            console.error("could not launch %1 with device %2".arg(launch.name).arg(robot));
            launchError = qsTr("%1 could not be started. Check that it is installed, then try again.").arg(app.name);
            return;
        }
        launchError = "";
        if (Rules.clearsSelectionAfterLaunch(app, robot)) {
            grid.currentIndex = -1;
            grid.selectedDevice = null;
        }
    }

    function launch() {
        if (installed)
            launchSelectedAppWithSelectedDevice();
        else
            openInstallationURLForSelectedApp();
    }

    Rectangle {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: Style.titlebar_height
        color: Style.dark

        Row {
            anchors.left: parent.left
            anchors.leftMargin: Style.window_margin
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12
            Image {
                width: 30
                height: 30
                sourceSize: Qt.size(60, 60)
                source: application ? application.icon : ""
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                color: "white"
                font.family: "Roboto"
                font.bold: true
                font.pointSize: 12
                textFormat: Text.PlainText
                text: application ? application.name : ""
            }
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: Style.window_margin
            anchors.verticalCenter: parent.verticalCenter
            spacing: 15
            SvgButton {
                objectName: "helpButton"
                width: 22
                height: 22
                visible: view.helpPage.length > 0
                source: "qrc:/assets/launcher-icon-help-blue.svg"
                onClicked: Qt.openUrlExternally(view.helpPage)
            }
            SvgButton {
                objectName: "closeButton"
                width: 22
                height: 22
                source: "qrc:/assets/launcher-icon-close.svg"
                onClicked: launcher.goToAppSelectionScreen()
            }
        }
    }

    Grid {
        id: body
        anchors.top: titleBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        flow: view.landscape ? Grid.LeftToRight : Grid.TopToBottom
        columns: view.landscape ? 2 : 1

        Rectangle {
            id: descriptionPane
            color: Style.light
            width: view.landscape ? body.width - selectionPane.width : body.width
            height: view.landscape ? body.height : body.height / 2
            clip: true

            Image {
                id: descriptionImage
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                height: view.landscape ? Math.min(width * 0.66, descriptionPane.height * 0.5)
                                       : descriptionPane.height * 0.5
                fillMode: Image.PreserveAspectCrop
                horizontalAlignment: Image.AlignLeft
                verticalAlignment: Image.AlignTop
                source: application ? application.descriptionImage : ""
            }
            Flickable {
                id: descriptionScroll
                anchors.top: descriptionImage.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: Style.window_margin
                contentHeight: description.paintedHeight
                clip: true
                flickableDirection: Flickable.VerticalFlick
                // A description longer than its pane says so before anyone
                // scrolls.
                ScrollBar.vertical: ScrollBar {
                    policy: descriptionScroll.contentHeight > descriptionScroll.height ? ScrollBar.AlwaysOn
                                                                                     : ScrollBar.AsNeeded
                }
                Text {
                    id: description
                    objectName: "description"
                    width: descriptionScroll.width
                    // Clear of the scroll bar.
                    rightPadding: 16
                    wrapMode: Text.WordWrap
                    textFormat: Text.RichText
                    color: "white"
                    text: application ? Utils.readFileContent(Utils.filenameForLocale(application.descriptionTextFile)) : ""
                    onLinkActivated: Qt.openUrlExternally(link)
                }
            }
        }

        Rectangle {
            id: selectionPane
            color: Style.mid
            width: view.landscape ? Math.min(4, Math.floor((view.width / 2) / view.cell)) * view.cell + 60 : body.width
            height: view.landscape ? body.height : body.height / 2

            Text {
                id: heading
                anchors.top: parent.top
                anchors.topMargin: Style.window_margin
                anchors.horizontalCenter: parent.horizontalCenter
                visible: Utils.isZeroconfRunning && Utils.isPlaygroundAvailable && view.installed
                color: "white"
                font.family: "Roboto"
                font.bold: true
                font.pointSize: 12
                textFormat: Text.StyledText
                linkColor: "#0a9eeb"
                text: qsTr("Connect a Rovix or <a href='#'>launch a simulator</a>")
                onLinkActivated: Utils.launchPlayground()
            }

            Text {
                id: tabletHint
                anchors.top: heading.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width * 0.9
                visible: Utils.isZeroconfRunning && (Utils.platformIsIos() || Utils.platformIsAndroid()) && grid.count === 0
                color: "white"
                wrapMode: Text.WordWrap
                textFormat: Text.StyledText
                text: qsTr("Make Sure Rovix Suite is launched on a relay computer. ")
            }

            GridView {
                id: grid
                objectName: "robotGrid"
                property var selectedDevice: null
                anchors.top: heading.visible ? heading.bottom : parent.top
                anchors.topMargin: Style.window_margin
                anchors.bottom: launchErrorMessage.visible ? launchErrorMessage.top : launchButton.top
                anchors.bottomMargin: 20
                anchors.horizontalCenter: parent.horizontalCenter
                width: view.cell * Math.max(1, Math.floor(selectionPane.width / view.cell))
                cellWidth: view.cell
                cellHeight: view.cell
                visible: view.installed
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                currentIndex: -1
                model: rovixs
                ScrollBar.vertical: ScrollBar {
                    policy: grid.contentHeight > 0.9 * grid.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
                }
                delegate: RovixSelectionDeviceDelegate {
                    selectionView: view
                }
            }

            Text {
                id: notInstalled
                objectName: "notInstalledMessage"
                anchors.centerIn: parent
                width: parent.width * 0.9
                visible: !view.installed
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                color: "white"
                font.family: "Roboto"
                font.bold: true
                font.pointSize: 14
                textFormat: Text.PlainText
                text: !application ? "" : Utils.platformIsLinux()
                      ? qsTr("%1 is not installed on this computer. Once it is installed, Rovix Suite starts it from here.").arg(application.name)
                      : qsTr("%1 is not installed on your computer.").arg(application.name)
            }

            Text {
                id: discoveryMessage
                objectName: "discoveryMessage"
                anchors.centerIn: parent
                width: parent.width * 0.9
                visible: !Utils.isZeroconfRunning && grid.count === 0 && !client.localEndpoint
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                color: "#DE7459"
                linkColor: "#F9F871"
                font.family: "Roboto"
                font.bold: true
                font.pointSize: 13
                textFormat: Text.StyledText
                text: (Utils.platformIsLinux()
                       ? qsTr("No robot found because the Avahi Daemon is missing or not running. ")
                       : qsTr("No robot found because the Bonjour service is missing or not running. "))
                      + "<a href='troubleshooting'>" + qsTr("Troubleshooting") + "</a>"
                onLinkActivated: if (applications.helpBase.length)
                                     Qt.openUrlExternally(applications.helpBase + "/troubleshooting.html")
            }

            Text {
                id: launchErrorMessage
                objectName: "launchError"
                anchors.bottom: launchButton.top
                anchors.bottomMargin: 10
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width * 0.9
                visible: view.launchError.length > 0
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                color: "#DE7459"
                font.family: "Roboto"
                font.bold: true
                font.pointSize: 11
                textFormat: Text.PlainText
                text: view.launchError
            }

            Rectangle {
                id: launchButton
                objectName: "launchButton"
                // Without an install page to open, the button of an
                // application that is not installed would do nothing.
                readonly property bool usable: view.isSelectedDeviceReady()
                                               || (!view.installed && !!application && application.installUrl.length > 0)
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 30
                anchors.horizontalCenter: parent.horizontalCenter
                width: 250
                height: 40
                radius: 20
                color: buttonArea.containsMouse ? "#57c6ff" : "#0a9eeb"
                opacity: usable ? 1.0 : 0.3

                Text {
                    anchors.centerIn: parent
                    color: "white"
                    font.family: "Roboto"
                    font.bold: true
                    font.pointSize: 12
                    textFormat: Text.PlainText
                    text: view.launchButtonText()
                }
                MouseArea {
                    id: buttonArea
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: launchButton.usable ? Qt.PointingHandCursor : Qt.ForbiddenCursor
                    onClicked: if (launchButton.usable) view.launch()
                }
            }
        }
    }
}
