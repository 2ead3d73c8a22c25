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

    // The name a download is proposed under comes back whole from the file
    // URL the window builds, whatever it holds.
    function test_download_names_round_trip_data() {
        return [
            { tag: "hash", name: "report#1.sb3" },
            { tag: "question mark", name: "what?.sb3" },
            { tag: "percent", name: "100%.sb3" },
            { tag: "escape lookalike", name: "a%23b.sb3" },
            { tag: "spaces", name: "my report .sb3" },
            { tag: "beyond ASCII", name: "Übung ñ 日本.sb3" },
        ];
    }

    function test_download_names_round_trip(data) {
        open();
        var path = "/tmp/folder #2 ?%/" + data.name;
        var url = window.fileUrl(path);
        compare(probe.fileNameOf(url), data.name);
        compare(probe.localFileOf(url), path);
    }

    function test_window_titles_data() {
        var address = "file:///opt/apps/scratch/index.html?device=7&ws=ws%3A%2F%2Fhost%3A8597&pass=K7Q2ZP";
        return [
            { tag: "the page's own title", title: "Scratch", addresses: [address], shown: "Scratch" },
            { tag: "a title with a question mark", title: "Ready?", addresses: [address], shown: "Ready?" },
            { tag: "the file with its query", title: "index.html?device=7&ws=ws%3A%2F%2Fhost%3A8597&pass=K7Q2ZP",
              addresses: [address], shown: "index.html" },
            { tag: "the file with its fragment", title: "rovix_blockly.en.html#device=7&pass=K7Q2ZP",
              addresses: ["file:///opt/apps/rovix_blockly/rovix_blockly.en.html#device=7&pass=K7Q2ZP"],
              shown: "rovix_blockly.en.html" },
            { tag: "the query decoded", title: "index.html?device=7&ws=ws://host:8597&pass=K7Q2ZP",
              addresses: [address], shown: "index.html" },
            { tag: "a web address", title: "127.0.0.1:9/app/?pass=K7Q2ZP",
              addresses: ["http://127.0.0.1:9/app/?pass=K7Q2ZP"], shown: "127.0.0.1:9/app/" },
            { tag: "the password elsewhere in it", title: "Robot K7Q2ZP: device=7&ws=ws%3A%2F%2Fhost%3A8597&pass=K7Q2ZP",
              addresses: [address], shown: "index.html" },
            { tag: "the address being left", title: "index.html?device=7&ws=ws%3A%2F%2Fhost%3A8597&pass=K7Q2ZP",
              addresses: ["file:///opt/apps/other.html", address], shown: "index.html" },
            { tag: "no address yet", title: "", addresses: [address], shown: "" },
        ];
    }

    function test_window_titles(data) {
        open();
        compare(window.windowTitle(data.title, data.addresses), data.shown);
    }

    // A page without a title of its own, opened with a password in its
    // query and fragment: neither the window's title nor any line of Qt's
    // log (the scene graph's debug lines included) ever carries it.
    function test_password_never_in_title_or_log() {
        var view = open();
        var titles = [];
        window.windowTitleChanged.connect(function() { titles.push(window.title); });
        var secret = "K7Q2ZP";
        probe.startLog();
        view.url = String(untitledPage) + "?device=7&ws=ws%3A%2F%2F127.0.0.1%3A8597&pass=" + secret
                   + "#uuid=7&pass=" + secret;
        tryVerify(function() { return String(view.url).indexOf("untitled.html") >= 0 && !view.loading }, 20000);
        tryCompare(window, "title", "untitled.html", 10000);
        // A frame drawn at another size once the title is there.
        window.width = 1100;
        tryCompare(window, "width", 1100, 5000);
        wait(0);
        var lines = probe.stopLog();
        verify(lines.length > 0);
        for (var i = 0; i < lines.length; ++i)
            verify(lines[i].indexOf(secret) < 0, lines[i]);
        verify(titles.length > 0);
        for (var j = 0; j < titles.length; ++j)
            verify(titles[j].indexOf(secret) < 0, titles[j]);
    }

    function test_closing_keeps_the_window_for_later() {
        var view = open();
        window.close();
        verify(!window.visible);
        tryVerify(function() { return String(view.url).indexOf("page.html") < 0 }, 10000);
    }
}
