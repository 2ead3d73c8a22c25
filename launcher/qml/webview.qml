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
    title: windowTitle(view.title, [view.url, appUrl])

    // Only the web applications on disk may ask for the camera, the
    // microphone and the like, and only with the user's consent.
    function isLocalPage(url) {
        return String(url).indexOf("file://") === 0;
    }

    // An address without its query and fragment, which carry the robot's
    // password.
    function withoutSecrets(url) {
        var text = String(url);
        var cut = text.search(/[?#]/);
        return cut < 0 ? text : text.substring(0, cut);
    }

    function decoded(text) {
        try {
            return decodeURIComponent(text);
        } catch (e) {
            return text;
        }
    }

    // The page's title, unless it is (a part of) one of the page's
    // addresses, as the web engine shows it until the page names itself: a
    // window title is read by every program on the display and shown on a
    // projector, so it never carries an address's query or fragment.
    function windowTitle(pageTitle, addresses) {
        var title = String(pageTitle);
        var titleCut = title.search(/[?#]/);
        var head = titleCut < 0 ? title : title.substring(0, titleCut);
        for (var i = 0; i < addresses.length; ++i) {
            var address = String(addresses[i]);
            var cut = address.search(/[?#]/);
            if (cut < 0 || cut === address.length - 1)
                continue;
            var secrets = address.substring(cut + 1);
            var path = address.substring(0, cut);
            if (titleCut >= 0 && (path.endsWith(head) || decoded(path).endsWith(decoded(head))))
                return head;
            if (title.indexOf(secrets) >= 0 || title.indexOf(decoded(secrets)) >= 0)
                return decoded(path.substring(path.lastIndexOf("/") + 1));
        }
        return title;
    }

    // A file URL that names exactly that file, whatever its name holds
    // ("#", "?", "%", spaces, letters beyond ASCII).
    function fileUrl(path) {
        return "file://" + String(path).split("/").map(encodeURIComponent).join("/");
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
                console.warn("Refused to open a new window for", window.withoutSecrets(request.requestedUrl));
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
            var path = Utils.getDownloadPath(window.fileUrl(proposed));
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
