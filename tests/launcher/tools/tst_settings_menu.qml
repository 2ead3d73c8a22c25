import QtQuick 2.15
import QtTest 1.15

Item {
    id: root
    width: 1280
    height: 800

    // What the menu needs of the launcher's root.
    Item {
        id: launcher
        anchors.fill: parent
        property int firmwareUpgradesRunning: 0
    }

    SignalSpy {
        id: restarts
        target: Utils
        signalName: "remoteConnectionsAllowedChanged"
    }

    TestCase {
        name: "SettingsMenu"
        when: windowShown

        property var menu: null

        function open() {
            var component = Qt.createComponent("qrc:/qml/SettingsMenu.qml");
            compare(component.status, Component.Ready, component.errorString());
            menu = component.createObject(launcher);
            menu.anchors.top = launcher.top;
            menu.anchors.bottom = launcher.bottom;
            verify(menu);
            return menu;
        }

        function names() {
            var list = [];
            for (var i = 0; i < menu.entries.count; ++i)
                list.push(menu.entries.get(i).action);
            return list;
        }

        function cleanup() {
            if (menu)
                menu.destroy();
            menu = null;
            simulators.setPlaygroundInstalled(false);
            launcher.firmwareUpgradesRunning = 0;
            Utils.setAllowRemoteConnections(true);
            restarts.clear();
            for (var i = launcher.children.length - 1; i >= 0; --i)
                launcher.children[i].destroy();
        }

        function test_entries_data() {
            return [
                { tag: "without the simulator", playground: false,
                  entries: ["rovix2-pairing", "rovix2-valise-pairing", "remote"] },
                { tag: "with the simulator", playground: true,
                  entries: ["playground", "playground-faq", "rovix2-pairing", "rovix2-valise-pairing", "remote"] },
            ];
        }

        function test_entries(data) {
            simulators.setPlaygroundInstalled(data.playground);
            open();
            compare(names(), data.entries);
        }

        function test_shown_and_hidden() {
            open();
            verify(!menu.visible);
            menu.visible = true;
            tryCompare(menu, "x", root.width - 450);
            compare(menu.width, 450);
            compare(menu.height, root.height);
            // A press outside hides it.
            mousePress(root, 100, 100);
            mouseRelease(root, 100, 100);
            verify(!menu.visible);
        }

        function test_remote_entry_opens_the_dialog() {
            open();
            menu.visible = true;
            tryCompare(menu, "x", root.width - 450);
            mouseClick(findChild(menu, "entry_remote"));
            verify(!menu.visible);
            tryVerify(function() { return findChild(launcher, "remoteConnectionDialog") !== null });
        }

        function test_remote_connections_box() {
            Utils.setAllowRemoteConnections(true);
            restarts.clear();
            open();
            menu.visible = true;
            tryCompare(menu, "x", root.width - 450);
            var box = findChild(menu, "remoteConnectionsBox");
            verify(box.checked);
            mouseClick(box);
            compare(restarts.count, 1);
            verify(!Utils.getAllowRemoteConnections());
            mouseClick(box);
            compare(restarts.count, 2);
            verify(Utils.getAllowRemoteConnections());
        }

        function test_remote_connections_wait_for_a_running_upgrade() {
            Utils.setAllowRemoteConnections(true);
            restarts.clear();
            open();
            launcher.firmwareUpgradesRunning = 1;
            menu.requestAllowRemoteConnections(false);
            compare(restarts.count, 0, "asked first");
            verify(Utils.getAllowRemoteConnections());
            var warning = findChild(menu, "upgradeWarning");
            verify(warning && warning.visible);
            warning.no();
            compare(restarts.count, 0);
            menu.requestAllowRemoteConnections(false);
            warning.yes();
            compare(restarts.count, 1);
            verify(!Utils.getAllowRemoteConnections());
        }
    }
}
