import QtQuick 2.15
import QtTest 1.15

Item {
    id: root
    width: 1280
    height: 800

    readonly property string robotId: "{6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70}"
    readonly property string otherRobotId: "{6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a71}"

    TestCase {
        name: "WirelessWizard"
        when: windowShown

        property int port: 0
        property var wizard: null

        function startLocal(options) {
            port = simulators.start(options);
            verify(port > 0, "simulator started");
            simulators.connectLocal(port);
            tryVerify(function() { return client.localEndpoint !== null }, 10000);
        }

        function open(valiseMode) {
            var component = Qt.createComponent("qrc:/qml/wirelessconfigurator/WirelessConfigurator.qml");
            compare(component.status, Component.Ready, component.errorString());
            wizard = component.createObject(root, { valiseMode: valiseMode });
            verify(wizard);
            return wizard;
        }

        function button(name) {
            return findChild(wizard, name);
        }

        function waitBanner(text) {
            tryCompare(wizard, "bannerText", text, 10000);
        }

        function typeText(text) {
            for (var i = 0; i < text.length; ++i)
                keyClick(text[i]);
        }

        function cleanup() {
            if (wizard)
                wizard.destroy();
            wizard = null;
            simulators.stopAll();
            tryVerify(function() { return client.localEndpoint === null }, 10000);
        }

        function usbRobot(id, fw) {
            return ["--robot", id + ",type=usb,name=Blue,fw=" + fw + ",fw-available=" + (fw + 1)];
        }

        function test_preconditions_data() {
            return [
                { tag: "no dongle", options: ["--dongles", "0"].concat(usbRobot(robotId, 13)),
                  banner: "Plug the Wireless dongle in a USB port of this computer" },
                { tag: "two dongles", options: ["--dongles", "2"].concat(usbRobot(robotId, 13)),
                  banner: "2 dongles detected - Please plug a single Wireless dongle" },
                { tag: "no robot", options: ["--dongles", "1"],
                  banner: "Plug a Wireless Rovix robot to this computer with a USB cable" },
                { tag: "two robots", options: ["--dongles", "1"].concat(usbRobot(robotId, 13), usbRobot(otherRobotId, 13)),
                  banner: "2 Rovixs detected - Please plug a single  Wireless Rovix robot" },
                { tag: "firmware 12", options: ["--dongles", "1"].concat(usbRobot(robotId, 12)),
                  banner: "Please update the firmware of this robot before pairing it" },
                { tag: "firmware 13", options: ["--dongles", "1"].concat(usbRobot(robotId, 13)), banner: "" },
            ];
        }

        function test_preconditions(data) {
            startLocal(data.options);
            open(false);
            waitBanner(data.banner);
            tryCompare(wizard, "ready", data.banner === "", 10000);
            compare(button("pairButton").enabled, data.banner === "");
        }

        function test_firmware_versions_data() {
            return [
                { tag: "old", version: "12", old: true },
                { tag: "current", version: "13", old: false },
                { tag: "newer", version: "101", old: false },
                { tag: "not a number", version: "beta", old: false },
                { tag: "empty", version: "", old: false },
            ];
        }

        function test_firmware_versions(data) {
            open(false);
            compare(wizard.firmwareTooOld(data.version), data.old);
        }

        function test_random_network_ids_avoid_the_factory_one() {
            open(false);
            for (var i = 0; i < 20000; ++i) {
                var id = wizard.getNonDefaultNetworkId(0x404F);
                verify(id !== 0x404F && id >= 0 && id <= 0xFFFF, "identifier " + id);
            }
            compare(wizard.getNonDefaultNetworkId(0x0A2B), 0x0A2B);
        }

        function test_pairing_success() {
            startLocal(["--dongle", "{11111111-2222-3333-4444-555555555555},network=0x0A2B,channel=1"].concat(usbRobot(robotId, 13)));
            open(false);
            tryCompare(wizard, "ready", true, 10000);
            mouseClick(button("pairButton"));
            // The dongle's own network is kept; the channel is chosen at random.
            tryVerify(function() { return /^Pairing successful \(network: a2b - channel: [123]\)$/.test(wizard.bannerText) }, 10000);
            compare(wizard.robotCount, 1);
            verify(!button("pairButton").visible);
            verify(button("nextButton").visible);
            // The banner stays while robots come and go, until "next".
            verify(simulators.command(port, "unplug robot " + robotId));
            wait(0);
            verify(/^Pairing successful/.test(wizard.bannerText));
            mouseClick(button("nextButton"));
            waitBanner("Plug a Wireless Rovix robot to this computer with a USB cable");
            verify(button("pairButton").visible);
        }

        function test_pairing_failure_then_retry_data() {
            return [
                { tag: "dongle error", outcome: "dongle-error", banner: "Pairing failed: the dongle did not save the network settings - please try again" },
                { tag: "robot error", outcome: "robot-error", banner: "Pairing failed: the robot did not save the network settings - please try again" },
            ];
        }

        function test_pairing_failure_then_retry(data) {
            startLocal(["--dongles", "1", "--pairing", data.outcome].concat(usbRobot(robotId, 13)));
            open(true);
            tryCompare(wizard, "ready", true, 10000);
            mouseClick(button("pairButton"));
            waitBanner(data.banner);
            compare(wizard.robotCount, 0);
            compare(wizard.pairedRobotUUIDs.length, 0);
            // Nothing was recorded: the same pair may be tried again.
            verify(wizard.ready);
            verify(simulators.command(port, "pairing ok"));
            mouseClick(button("pairButton"));
            tryCompare(wizard, "robotCount", 1, 10000);
            verify(/^Pairing successful/.test(wizard.bannerText));
        }

        function test_case_mode() {
            startLocal(["--dongles", "0"]);
            open(true);
            verify(!button("modeButton").visible, "no mode switch in case mode");
            compare(button("pairButton").text, "Pair robot #1");
            var channels = [];
            for (var i = 0; i < 4; ++i) {
                var robot = "{6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a8" + i + "}";
                var dongle = "{11111111-2222-3333-4444-55555555555" + i + "}";
                verify(simulators.command(port, "plug dongle " + dongle));
                verify(simulators.command(port, "plug robot " + robot + ",type=usb,name=R" + i + ",fw=13"));
                tryCompare(wizard, "ready", true, 10000);
                compare(button("pairButton").text, "Pair robot #" + (i + 1));
                mouseClick(button("pairButton"));
                tryCompare(wizard, "robotCount", i + 1, 10000);
                channels.push(/channel: (\d)\)/.exec(wizard.bannerText)[1]);
                compare(button("nextButton").text, "Pair the next Robot");
                verify(simulators.command(port, "unplug dongle " + dongle));
                if (i < 3)
                    verify(simulators.command(port, "unplug robot " + robot));
                mouseClick(button("nextButton"));
            }
            compare(channels, ["1", "2", "3", "1"]);
            // The last robot is still plugged: it was paired already.
            verify(simulators.command(port, "plug dongle {11111111-2222-3333-4444-555555555559}"));
            waitBanner("You have alredy paired this robot");
            verify(!wizard.ready);
        }

        function test_advanced_mode_uses_the_typed_identifier() {
            startLocal(["--dongles", "1"].concat(usbRobot(robotId, 13)));
            open(false);
            tryCompare(wizard, "ready", true, 10000);
            mouseClick(button("modeButton"));
            verify(wizard.advancedMode);
            var input = findChild(wizard, "networkIdInput");
            compare(input.text, "404f");
            var pair = button("advancedPairButton");
            verify(pair.enabled);
            // Empty: "Pair!" waits for an identifier; letters beyond F are refused.
            input.text = "";
            verify(!pair.enabled);
            input.forceActiveFocus();
            typeText("g");
            compare(input.text, "");
            typeText("12345");
            compare(input.text, "1234");
            input.text = "404F";
            mouseClick(findChild(wizard, "channelButton2"));
            mouseClick(pair);
            waitBanner("Pairing successful (network: 404f - channel: 3)");
        }

        function dongleNetwork(dongle) {
            var dongles = client.localEndpoint.donglesManager.dongles();
            for (var i = 0; i < dongles.length; ++i) {
                if (String(dongles[i].uuid) === dongle)
                    return dongles[i].networkId;
            }
            return -1;
        }

        // What the user typed is what is paired, also after a first
        // pairing; the fields then show what was paired, and a disabled
        // "Pair!" says why it is disabled.
        function test_advanced_pairing_pairs_what_was_typed() {
            var dongle = "{11111111-2222-3333-4444-555555555555}";
            startLocal(["--dongle", dongle + ",network=0xBAFD,channel=1"].concat(usbRobot(robotId, 13)));
            open(false);
            tryCompare(wizard, "ready", true, 10000);
            mouseClick(button("modeButton"));
            var input = findChild(wizard, "networkIdInput");
            var channels = findChild(wizard, "channelSelector");
            var pair = button("advancedPairButton");
            var reason = findChild(wizard, "pairBlockedReason");
            compare(input.text, "bafd", "the dongle's network to start with");
            compare(channels.channel, 1);
            compare(reason.text, "");

            input.text = "";
            verify(!pair.enabled);
            compare(reason.text, "Type a network identifier of 1 to 4 hexadecimal digits");
            input.text = "2222";
            mouseClick(findChild(wizard, "channelButton2"));
            // Robots coming and going leave the typed values alone.
            verify(simulators.command(port, "plug robot " + otherRobotId + ",type=usb,name=Red,fw=13"));
            waitBanner("2 Rovixs detected - Please plug a single  Wireless Rovix robot");
            verify(!pair.enabled);
            compare(reason.text, "2 Rovixs detected - Please plug a single  Wireless Rovix robot");
            verify(simulators.command(port, "unplug robot " + otherRobotId));
            tryVerify(function() { return wizard.ready }, 10000, "ready again: " + wizard.bannerText);
            compare(input.text, "2222");
            compare(channels.channel, 2);
            mouseClick(pair);
            waitBanner("Pairing successful (network: 2222 - channel: 3)");
            tryVerify(function() { return dongleNetwork(dongle) === 0x2222 }, 10000, "paired on the typed network");

            // After a pairing: the button says what to do next.
            verify(!pair.enabled);
            compare(reason.text, "Click \"Pair another robot\" to pair again");
            compare(input.text, "2222");
            compare(channels.channel, 2);
            // The row of buttons is laid out again with "next" in it.
            tryVerify(function() { return button("nextButton").x + button("nextButton").width < button("modeButton").x }, 5000);
            mouseClick(button("nextButton"));
            tryCompare(wizard, "ready", true, 10000);
            compare(input.text, "2222", "the fields keep the network of the last pairing");

            input.text = "1ABC";
            mouseClick(findChild(wizard, "channelButton0"));
            mouseClick(pair);
            waitBanner("Pairing successful (network: 1abc - channel: 1)");
            tryVerify(function() { return dongleNetwork(dongle) === 0x1ABC }, 10000, "paired on the typed network");
            compare(input.text, "1abc");
            compare(channels.channel, 0);
        }

        // A dongle plugged again (here the same one, set up meanwhile on
        // another computer) fills the advanced fields afresh, in place of
        // what was shown or typed before; "Pair!" then pairs what it reports.
        function test_advanced_fields_refilled_when_a_dongle_is_plugged_again_data() {
            return [
                { tag: "another network and channel", settings: "network=0x0A2B,channel=2", text: "a2b", channel: 2,
                  banner: "Pairing successful (network: a2b - channel: 3)" },
                { tag: "the same network and channel", settings: "network=0xBAFD,channel=1", text: "bafd", channel: 1,
                  banner: "Pairing successful (network: bafd - channel: 2)" },
            ];
        }

        function test_advanced_fields_refilled_when_a_dongle_is_plugged_again(data) {
            var dongle = "{11111111-2222-3333-4444-555555555555}";
            startLocal(["--dongle", dongle + ",network=0xBAFD,channel=1"].concat(usbRobot(robotId, 13)));
            open(false);
            tryCompare(wizard, "ready", true, 10000);
            mouseClick(button("modeButton"));
            var input = findChild(wizard, "networkIdInput");
            var channels = findChild(wizard, "channelSelector");
            compare(input.text, "bafd");
            input.text = "1234";
            mouseClick(findChild(wizard, "channelButton0"));

            verify(simulators.command(port, "unplug dongle " + dongle));
            waitBanner("Plug the Wireless dongle in a USB port of this computer");
            verify(simulators.command(port, "plug dongle " + dongle + "," + data.settings));
            tryCompare(wizard, "ready", true, 10000);
            compare(input.text, data.text);
            compare(channels.channel, data.channel);
            mouseClick(button("advancedPairButton"));
            waitBanner(data.banner);
        }

        // A closed wizard leaves nothing connected: robots and dongles that
        // change afterwards, and a pairing that ends afterwards, reach none
        // of its code.
        function test_nothing_runs_after_closing() {
            var dongle = "{11111111-2222-3333-4444-555555555555}";
            startLocal(["--dongle", dongle + ",network=0x0A2B,channel=1"].concat(usbRobot(robotId, 13)));
            probe.startLog();
            open(false);
            tryCompare(wizard, "ready", true, 10000);
            mouseClick(button("pairButton"));
            mouseClick(findChild(wizard, "closeButton"));
            wizard = null;
            tryVerify(function() { return simulators.log(port).indexOf("wireless pairing mode off") >= 0 }, 10000);
            verify(simulators.command(port, "plug robot " + otherRobotId + ",type=usb,name=Red,fw=13"));
            verify(simulators.command(port, "unplug robot " + robotId));
            verify(simulators.command(port, "unplug dongle " + dongle));
            tryVerify(function() {
                var nodes = client.localEndpoint.nodes;
                return nodes.length === 1 && String(nodes[0].id) === otherRobotId;
            }, 10000);
            tryVerify(function() { return client.localEndpoint.donglesManager.dongles().length === 0 }, 10000);
            compare(probe.warnings(), []);
        }

        function test_pairing_mode_while_open() {
            startLocal(["--dongles", "1"]);
            open(false);
            tryVerify(function() { return simulators.log(port).indexOf("wireless pairing mode on") >= 0 }, 10000);
            verify(simulators.log(port).indexOf("wireless pairing mode off") < 0);
            mouseClick(findChild(wizard, "closeButton"));
            tryVerify(function() { return simulators.log(port).indexOf("wireless pairing mode off") >= 0 }, 10000);
            wizard = null;
        }

        function test_local_device_manager_going_away() {
            startLocal(["--dongles", "1"].concat(usbRobot(robotId, 13)));
            open(false);
            tryCompare(wizard, "ready", true, 10000);
            simulators.stop(port);
            waitBanner("The local device manager is not running - waiting for it to start again");
            verify(!wizard.ready);
            compare(wizard.donglesManager, null);
            // A new local device manager: the wizard is set up on it again.
            startLocal(["--dongles", "2"].concat(usbRobot(robotId, 13)));
            waitBanner("2 dongles detected - Please plug a single Wireless dongle");
        }
    }
}
