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
            silentServer.setHandshakeDeadline(0);
            tryVerify(function() { return client.localEndpoint === null }, 10000);
        }

        function test_connect_to_another_host_data() {
            return [
                { tag: "right password", password: "AB12CD", banner: "Connected!", color: "#ffffff" },
                { tag: "wrong password", password: "ZZ99ZZ", error: true, color: "#ffffff" },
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
            // White on the banner's blue, errors too: nothing on it is
            // harder to read than that.
            compare(String(field("bannerLabel").color), data.color);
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
            typeText("i9e0uu");
            compare(password.text, "I9E0UU", "letters typed in lower case become capitals");
            password.text = "";
            typeText("-a. b");
            compare(password.text, "AB", "only digits and letters are taken");
            password.text = "";
            verify(!button.enabled);
            typeText("A");
            verify(button.enabled, "one password character is enough");
            typeText("B12CDEF");
            compare(password.text, "AB12CD");
            // A letter typed in the middle: the cursor stays after it.
            password.text = "AB";
            password.cursorPosition = 1;
            typeText("x");
            compare(password.text, "AXB");
            compare(password.cursorPosition, 2);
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

        // A device manager that sends markup as its password: the dialog
        // shows every character of it, fetches nothing, and opens no link
        // that it did not make itself.
        function test_hostile_password_is_plain_text() {
            var leak = String(Utils.publicAddressService(false)).replace("/v4", "/leak.png");
            var hostile = "<img src=\"" + leak + "\"><b><font color=red size=6>FAKE</font></b><a href=\"file:///etc/hostname\">x</a>";
            var port = simulators.start(["--dongles", "0", "--allow-remote-connections", "--password", hostile]);
            simulators.connectLocal(port);
            tryVerify(function() { return client.localEndpoint !== null && client.localEndpoint.password === hostile }, 10000);
            var before = addressService.requests;
            open();
            var own = findChild(dialog, "ownAddress");
            tryVerify(function() { return own.getText(0, own.length).indexOf(hostile) >= 0 }, 10000,
                      "the password shows as it is written");
            // The address look-up goes to the same server after the page
            // was laid out: a picture of the password would have been asked
            // for first.
            addressService.setAnswers("203.0.113.7", "2001:db8::7");
            dialog.lookUpPublicAddresses();
            tryCompare(dialog, "ip", "203.0.113.7", 10000);
            compare(addressService.requests, before + 2, "nothing but the two look-ups was fetched");

            probe.clearOpened();
            own.linkActivated("file:///etc/hostname");
            own.linkActivated("https://example.org/");
            compare(probe.opened, [], "a link the dialog did not make is not opened");
            dialog.ip = "";
            own.linkActivated("lookup");
            tryCompare(dialog, "ip", "203.0.113.7", 10000);
            compare(addressService.requests, before + 4);
            compare(probe.opened, []);
        }

        function test_help_link() {
            open();
            probe.clearOpened();
            var help = findChild(dialog, "helpText");
            verify(help.text.indexOf("More information") >= 0);
            help.linkActivated("help");
            compare(probe.opened, ["file:///help/faq.html#remote-connections"]);
        }

        // A dialog closed while its connection attempt and its address
        // look-ups are still under way: nothing of it runs any more, and
        // the connection it was making ends with it.
        function test_closed_while_connecting() {
            // Only the close may end the attempt here.
            silentServer.setHandshakeDeadline(600000);
            probe.startLog();
            open();
            dialog.lookUpPublicAddresses();
            fill("127.0.0.1", "AB12CD", String(silentServer.port));
            mouseClick(field("connectButton"));
            tryCompare(dialog, "bannerText", "Handshake...", 10000);
            compare(silentServer.openConnections, 1);
            dialog.destroy();
            dialog = null;
            tryCompare(silentServer, "openConnections", 0, 10000);
            compare(probe.warnings(), []);
        }

        // A server that accepts the connection and never answers: the
        // attempt ends at the handshake deadline with an error the user can
        // read, and Connect works again; a retry leaves no connection open.
        function test_silent_server() {
            silentServer.setHandshakeDeadline(300);
            open();
            fill("127.0.0.1", "AB12CD", String(silentServer.port));
            var button = field("connectButton");
            for (var attempt = 0; attempt < 2; ++attempt) {
                mouseClick(button);
                verify(!button.enabled, "disabled while connecting");
                tryCompare(dialog, "bannerText", "Error: The server did not answer in time - Please verify the address, port and password of the server", 15000);
                verify(button.enabled);
                tryCompare(silentServer, "openConnections", 0, 10000);
            }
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
