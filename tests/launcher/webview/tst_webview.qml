import QtQuick 2.15
import QtTest 1.15

TestCase {
    name: "WebView"

    property var window: null

    function open() {
        var component = Qt.createComponent("qrc:/qml/webview.qml");
        compare(component.status, Component.Ready, component.errorString());
        window = component.createObject(null);
        verify(window);
        var view = findChild(window, "webView");
        tryCompare(window, "title", "Local test page", 20000);
        tryCompare(view, "loading", false, 20000);
        return view;
    }

    function cleanup() {
        if (window)
            window.destroy();
        window = null;
        openedUrls.clear();
    }

    function test_window() {
        open();
        verify(window.visible);
        verify(window.width >= 1024 && window.height >= 700);
        tryCompare(window, "title", "Local test page", 10000);
    }

    function test_new_windows_only_for_web_pages() {
        var view = open();
        view.runJavaScript("openWindows()");
        tryCompare(openedUrls.urls, "length", 2, 10000);
        wait(200);
        compare(openedUrls.urls, ["http://127.0.0.1:9/web", "https://127.0.0.1:9/secure"]);
    }

    function test_local_pages_data() {
        return [
            { tag: "file page", url: "file:///opt/apps/index.html", local: true },
            { tag: "web page", url: "https://example.org/", local: false },
            { tag: "file in the path", url: "https://example.org/file://", local: false },
        ];
    }

    function test_local_pages(data) {
        open();
        compare(window.isLocalPage(data.url), data.local);
    }

    function test_permission_only_with_consent_data() {
        return [
            { tag: "refused", agree: false },
            { tag: "allowed", agree: true },
        ];
    }

    function test_permission_only_with_consent(data) {
        var view = open();
        var dialog = findChild(window, "permissionDialog");
        view.runJavaScript("askNotifications()");
        tryCompare(dialog, "visible", true, 10000);
        verify(dialog.text.indexOf("notifications") >= 0, dialog.text);
        if (data.agree)
            dialog.yes();
        else
            dialog.no();
        tryVerify(function() { return window.title !== "Local test page" }, 10000);
        compare(window.title, data.agree ? "answer:granted" : "answer:denied");
    }

    function test_closing_keeps_the_window_for_later() {
        var view = open();
        window.close();
        verify(!window.visible);
        tryVerify(function() { return String(view.url).indexOf("page.html") < 0 }, 10000);
    }
}
