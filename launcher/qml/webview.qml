import QtQuick 2.15
import QtQuick.Window 2.15
import QtQuick.Dialogs 1.3
import QtWebEngine 1.10

// The window in which a web application runs. Its engine stays with the
// launcher: closing only hides the window.
Window {
    id: window
    objectName: "webViewWindow"
    width: 1024
    height: 700
    minimumWidth: 1024
    minimumHeight: 700
    visible: true
    title: view.title

    // Only the web applications on disk may ask for the camera, the
    // microphone and the like, and only with the user's consent.
    function isLocalPage(url) {
        return String(url).indexOf("file://") === 0;
    }

    function mayOpenExternally(url) {
        var text = String(url);
        return text.indexOf("http://") === 0 || text.indexOf("https://") === 0;
    }

    function featureName(feature) {
        switch (feature) {
        case WebEngineView.Geolocation: return qsTr("your location");
        case WebEngineView.MediaAudioCapture: return qsTr("the microphone");
        case WebEngineView.MediaVideoCapture: return qsTr("the camera");
        case WebEngineView.MediaAudioVideoCapture: return qsTr("the camera and the microphone");
        case WebEngineView.DesktopVideoCapture:
        case WebEngineView.DesktopAudioVideoCapture: return qsTr("your screen");
        case WebEngineView.Notifications: return qsTr("notifications");
        default: return qsTr("a feature of this computer");
        }
    }

    WebEngineView {
        id: view
        objectName: "webView"
        anchors.fill: parent
        url: appUrl

        onNewViewRequested: {
            if (window.mayOpenExternally(request.requestedUrl))
                Qt.openUrlExternally(request.requestedUrl);
            else
                console.warn("Refused to open a new window for", request.requestedUrl);
        }

        onFeaturePermissionRequested: {
            if (!window.isLocalPage(securityOrigin)) {
                view.grantFeaturePermission(securityOrigin, feature, false);
                return;
            }
            permissionDialog.ask(securityOrigin, feature);
        }

        profile.onDownloadRequested: {
            var proposed = download.downloadDirectory + "/" + download.downloadFileName;
            var path = Utils.getDownloadPath(Qt.resolvedUrl("file://" + encodeURI(proposed)));
            if (path.length === 0)
                return;
            var slash = path.lastIndexOf("/");
            download.downloadDirectory = path.substring(0, slash);
            download.downloadFileName = path.substring(slash + 1);
            download.accept();
        }
    }

    MessageDialog {
        id: permissionDialog
        property var pending: []
        objectName: "permissionDialog"
        title: qsTr("Allow access?")
        icon: StandardIcon.Question
        standardButtons: StandardButton.Yes | StandardButton.No

        function ask(origin, feature) {
            pending.push({ origin: origin, feature: feature });
            if (!visible)
                next();
        }
        function next() {
            if (pending.length === 0)
                return;
            text = qsTr("This page wants to use %1. Allow it?").arg(window.featureName(pending[0].feature));
            open();
        }
        function answer(granted) {
            var question = pending.shift();
            view.grantFeaturePermission(question.origin, question.feature, granted);
            next();
        }
        onYes: answer(true)
        onNo: answer(false)
        onRejected: answer(false)
    }

    onClosing: {
        // Stops the application's scripts, sound and connections; the
        // window itself is only hidden.
        view.loadHtml("<html></html>");
        Qt.quit();
    }
}
