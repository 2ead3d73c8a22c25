import QtQuick 2.15
import QtTest 1.15

Item {
    id: root
    width: 1280
    height: 800

    TestCase {
        name: "RemoteConnection"
        when: windowShown

        property var dialog: null

        function open() {
            var component = Qt.createComponent("qrc:/qml/remoteconnection/RemoteConnectionDialog.qml");
            compare(component.status, Component.Ready, component.errorString());
            dialog = component.createObject(root);
            verify(dialog);
        }

        function field(name) {
            return findChild(dialog, name);
        }

        function fill(address, password, port) {
            field("addressField").text = address;
            field("passwordField").text = password;
            field("portField").text = port;
        }

        function typeText(text) {
            for (var i = 0; i < text.length; ++i)
                keyClick(text[i]);
        }

        function cleanup() {
            if (dialog)
                dialog.destroy();
            dialog = null;
            simulators.stopAll();
            tryVerify(function() { return client.localEndpoint === null }, 10000);
        }

        function test_connect_to_another_host_data() {
            return [
                { tag: "right password", password: "AB12CD", banner: "Connected!", color: "#ffffff" },
                { tag: "wrong password", password: "ZZ99ZZ", error: true, color: "#ff0000" },
            ];
        }

        function test_connect_to_another_host(data) {
            // A second device manager that takes this computer for another one.
            var port = simulators.start(["--treat-loopback-as-remote", "--password", "AB12CD", "--dongles", "0"]);
            verify(port > 0);
            open();
            fill("127.0.0.1", data.password, String(port));
            var button = field("connectButton");
            verify(button.enabled);
            mouseClick(button);
            verify(!button.enabled, "disabled while connecting");
            if (data.error)
                tryVerify(function() { return /^Error: .* - Please verify the address, port and password of the server$/.test(dialog.bannerText) }, 15000);
            else
                tryCompare(dialog, "bannerText", data.banner, 15000);
            tryVerify(function() { return button.enabled }, 5000);
        }

        function test_closed_port() {
            // A port that was just free: nothing listens there.
            var port = simulators.start(["--dongles", "0"]);
            simulators.stop(port);
            open();
            fill("127.0.0.1", "AB12CD", String(port));
            mouseClick(field("connectButton"));
            tryVerify(function() { return /^Error: /.test(dialog.bannerText) }, 15000);
            tryVerify(function() { return field("connectButton").enabled }, 5000);
        }

        function test_fields() {
            open();
            var password = field("passwordField");
            var port = field("portField");
            var button = field("connectButton");
            compare(port.text, "8596");
            field("addressField").text = "robots.example";
            verify(!button.enabled);
            password.forceActiveFocus();
            typeText("ab");
            compare(password.text, "", "lower-case letters are refused");
            typeText("A");
            verify(button.enabled, "one password character is enough");
            typeText("B12CDEF");
            compare(password.text, "AB12CD");
            var ports = [["0", false], ["1", true], ["65535", true], ["65536", false], ["", false]];
            for (var i = 0; i < ports.length; ++i) {
                port.text = ports[i][0];
                compare(button.enabled, ports[i][1], "port " + ports[i][0]);
            }
        }

        function test_public_addresses_data() {
            return [
                { tag: "well formed", v4: "203.0.113.7", v6: "2001:db8::7", ip: "203.0.113.7", ipv6: "2001:db8::7" },
                { tag: "markup", v4: "<img src=x>", v6: "<b>2001:db8::7</b>", ip: "", ipv6: "" },
                { tag: "out of range", v4: "203.0.113.700", v6: "not an address", ip: "", ipv6: "" },
                { tag: "cut short", v4: "203.0.113", v6: "", ip: "", ipv6: "" },
            ];
        }

        function test_public_addresses(data) {
            addressService.setAnswers(data.v4, data.v6);
            var before = addressService.requests;
            open();
            wait(50);
            compare(addressService.requests, before, "nothing is asked before the user wants it");
            var own = findChild(dialog, "ownAddress");
            verify(own.text.indexOf("Click here to show your IP address") >= 0);
            // Marks the addresses as not yet answered, so that an answer
            // refused as empty still shows as a change.
            dialog.ip = "unanswered";
            dialog.ipv6 = "unanswered";
            dialog.lookUpPublicAddresses();
            tryCompare(addressService, "requests", before + 2, 10000);
            // The IPv4 answer is read last.
            tryCompare(dialog, "ip", data.ip, 10000);
            compare(dialog.ipv6, data.ipv6);
            if (data.ip.length)
                verify(own.text.indexOf(data.ip) >= 0);
            else
                verify(own.text.indexOf("Click here to show your IP address") >= 0);
        }

        function test_own_password_of_the_local_device_manager() {
            var port = simulators.start(["--dongles", "0", "--allow-remote-connections", "--password", "QW12ER"]);
            simulators.connectLocal(port);
            tryVerify(function() { return client.localEndpoint !== null }, 10000);
            open();
            tryVerify(function() { return findChild(dialog, "ownAddress").text.indexOf("QW12ER") >= 0 }, 10000);
        }

        // Opened while the local device manager is still starting: its
        // password shows once it is there.
        function test_own_password_arrives_after_opening() {
            open();
            verify(findChild(dialog, "ownAddress").text.indexOf("PASSWORD") >= 0);
            var port = simulators.start(["--dongles", "0", "--allow-remote-connections", "--password", "ZX34CV"]);
            simulators.connectLocal(port);
            tryVerify(function() { return findChild(dialog, "ownAddress").text.indexOf("ZX34CV") >= 0 }, 10000);
        }
    }
}
