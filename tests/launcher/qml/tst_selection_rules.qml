import QtQuick 2.15
import QtTest 1.15
import org.tovra 1.0
import "../../../launcher/qml/SelectionRules.js" as Rules

TestCase {
    name: "SelectionRules"

    // The flags of the six environments.
    readonly property var apps: ({
        pivraClassic: { appId: "pivraClassic", name: "Pivra", supportsGroups: false, supportsWatchMode: false, supportsNonRovixDevices: false },
        pivra3: { appId: "pivra3", name: "Pivra 3", supportsGroups: false, supportsWatchMode: false },
        scratch: { appId: "scratch", name: "Scratch", supportsGroups: false, supportsWatchMode: false, supportsNonRovixDevices: false },
        blockly: { appId: "blockly", name: "Blockly", supportsGroups: false, supportsWatchMode: false, supportsNonRovixDevices: false },
        studio: { appId: "studio", name: "Velkor Studio", supportsGroups: true, supportsWatchMode: true, supportsNonRovixDevices: true },
        thonny: { appId: "thonny", name: "Thonny Python", supportsGroups: true, supportsWatchMode: false, supportsNonRovixDevices: true },
    })

    function robot(status, type, inGroup, name, host, local) {
        return { status: status, type: type, isInGroup: !!inGroup, name: name || "Thymio",
                 endpoint: { hostName: host || "classroom.local", isLocalhostPeer: !!local } }
    }

    readonly property string busy: "This device cannot be selected because it is already being used"
    readonly property string grouped: "This device cannot be selected because it is in a group"

    function test_selectable_data() {
        var R = RovixNode
        return [
            { tag: "busy robot, studio watches", app: "studio", status: R.Busy, type: R.Rovix2, group: false, selectable: true },
            { tag: "busy robot, scratch", app: "scratch", status: R.Busy, type: R.Rovix2, group: false, selectable: false, reason: busy },
            { tag: "ready robot, pivra", app: "pivraClassic", status: R.Ready, type: R.Rovix2, group: false, selectable: false, reason: busy },
            { tag: "available wireless robot, blockly", app: "blockly", status: R.Available, type: R.Rovix2Wireless, group: false, selectable: true },
            { tag: "available simulated robot, pivra", app: "pivraClassic", status: R.Available, type: R.SimulatedRovix2, group: false, selectable: true },
            { tag: "disconnected robot, pivra 3", app: "pivra3", status: R.Disconnected, type: R.Rovix2, group: false, selectable: false, reason: busy },
            { tag: "in a group, pivra", app: "pivraClassic", status: R.Available, type: R.Rovix2, group: true, selectable: false, reason: grouped },
            { tag: "in a group, pivra 3", app: "pivra3", status: R.Available, type: R.Rovix2, group: true, selectable: false, reason: grouped },
            { tag: "in a group, scratch", app: "scratch", status: R.Available, type: R.Rovix2, group: true, selectable: false, reason: grouped },
            { tag: "in a group, blockly", app: "blockly", status: R.Available, type: R.Rovix2, group: true, selectable: false, reason: grouped },
            { tag: "in a group, studio", app: "studio", status: R.Available, type: R.Rovix2, group: true, selectable: true },
            { tag: "in a group, thonny", app: "thonny", status: R.Available, type: R.Rovix2, group: true, selectable: true },
            { tag: "busy in a group, scratch", app: "scratch", status: R.Busy, type: R.Rovix2, group: true, selectable: false, reason: grouped },
            { tag: "dummy node, pivra", app: "pivraClassic", status: R.Available, type: R.DummyNode, group: false, selectable: false, reason: "This device is not compatible with Pivra" },
            { tag: "unknown type, pivra 3", app: "pivra3", status: R.Available, type: R.UnknownType, group: false, selectable: false, reason: "This device is not compatible with Pivra 3" },
            { tag: "dummy node, thonny", app: "thonny", status: R.Available, type: R.DummyNode, group: false, selectable: true },
            { tag: "dummy node, studio", app: "studio", status: R.Connected, type: R.DummyNode, group: false, selectable: true },
        ]
    }

    function test_selectable(data) {
        var app = apps[data.app]
        var r = robot(data.status, data.type, data.group)
        compare(Rules.isSelectable(app, r), data.selectable)
        var lines = Rules.deviceTooltip(app, r).split("\n")
        compare(lines[0], "Thymio on classroom")
        compare(lines.length, data.selectable ? 1 : 2)
        if (!data.selectable)
            compare(lines[1], data.reason)
    }

    function test_launchButton_data() {
        var R = RovixNode
        return [
            { tag: "studio, busy robot", app: "studio", status: R.Busy, installed: true, ready: true, text: "Watch with Velkor Studio" },
            { tag: "scratch, busy robot", app: "scratch", status: R.Busy, installed: true, ready: false, text: "Program with Scratch" },
            { tag: "pivra, available robot", app: "pivraClassic", status: R.Available, installed: true, ready: true, text: "Program with Pivra" },
            { tag: "pivra, ready robot", app: "pivraClassic", status: R.Ready, installed: true, ready: true, text: "Program with Pivra" },
            { tag: "studio, ready robot", app: "studio", status: R.Ready, installed: true, ready: true, text: "Program with Velkor Studio" },
            { tag: "pivra, disconnected robot", app: "pivraClassic", status: R.Disconnected, installed: true, ready: false, text: "Program with Pivra" },
            { tag: "pivra, connected robot", app: "pivraClassic", status: R.Connected, installed: true, ready: false, text: "Program with Pivra" },
            { tag: "studio, no robot", app: "studio", status: -1, installed: true, ready: false, text: "Program with Velkor Studio" },
            { tag: "thonny missing, no robot", app: "thonny", status: -1, installed: false, ready: false, text: "Install Thonny Python" },
            { tag: "studio missing, busy robot", app: "studio", status: R.Busy, installed: false, ready: true, text: "Install Velkor Studio" },
        ]
    }

    function test_launchButton(data) {
        var app = apps[data.app]
        var r = data.status < 0 ? null : robot(data.status, RovixNode.Rovix2)
        compare(Rules.isSelectedDeviceReady(app, r), data.ready)
        compare(Rules.launchButtonText(app, r, data.installed), data.text)
    }

    function test_clearsSelectionAfterLaunch_data() {
        var R = RovixNode
        return [
            { tag: "pivra takes a ready robot", app: "pivraClassic", status: R.Ready, type: R.Rovix2, group: false, clears: true },
            { tag: "pivra, robot still available", app: "pivraClassic", status: R.Available, type: R.Rovix2, group: false, clears: false },
            { tag: "studio watches", app: "studio", status: R.Busy, type: R.Rovix2, group: false, clears: false },
            { tag: "scratch, robot in a group", app: "scratch", status: R.Ready, type: R.Rovix2, group: true, clears: false },
            { tag: "thonny, robot in a group", app: "thonny", status: R.Ready, type: R.DummyNode, group: true, clears: true },
            { tag: "blockly, other robot", app: "blockly", status: R.Ready, type: R.DummyNode, group: false, clears: false },
        ]
    }

    function test_clearsSelectionAfterLaunch(data) {
        compare(Rules.clearsSelectionAfterLaunch(apps[data.app], robot(data.status, data.type, data.group)), data.clears)
    }

    function test_tooltipPlace_data() {
        return [
            { tag: "this computer", name: "Thymio", host: "me.local", local: true, text: "Thymio on this computer" },
            { tag: ".local host", name: "Thymio", host: "classroom-pc.local", local: false, text: "Thymio on classroom-pc" },
            { tag: "address", name: "Thymio", host: "10.0.0.5", local: false, text: "Thymio on 10.0.0.5" },
            { tag: ".local inside the name", name: "Thymio", host: "a.local.lan", local: false, text: "Thymio on a.local.lan" },
            { tag: "marker in the name", name: "R%2 %1", host: "pc.local", local: false, text: "R%2 %1 on pc" },
            { tag: "markup in the name", name: "<b>Bot</b>", host: "pc", local: false, text: "<b>Bot</b> on pc" },
        ]
    }

    function test_tooltipPlace(data) {
        var r = robot(RovixNode.Available, RovixNode.Rovix2, false, data.name, data.host, data.local)
        compare(Rules.deviceTooltip(apps.pivraClassic, r), data.text)
    }

    readonly property string base: "file:///opt/rovix/share/web%20apps/blockly"
    readonly property string robotId: "{6f1c2d3e-0000-4000-8000-00000000beef}"
    readonly property string ws: "ws://127.0.0.1:8597"
    readonly property string wsEncoded: "ws%3A%2F%2F127.0.0.1%3A8597"

    function test_blocklyUrl_data() {
        return [
            { tag: "de", language: "de", page: "de" },
            { tag: "en", language: "en", page: "en" },
            { tag: "es", language: "es", page: "es" },
            { tag: "fr", language: "fr", page: "fr" },
            { tag: "it", language: "it", page: "it" },
            { tag: "pl", language: "pl", page: "pl" },
            { tag: "zh-cn", language: "zh-cn", page: "zh-cn" },
            { tag: "ja falls back", language: "ja", page: "en" },
            { tag: "zh-ha falls back", language: "zh-ha", page: "en" },
            { tag: "empty falls back", language: "", page: "en" },
        ]
    }

    function test_blocklyUrl(data) {
        compare(Rules.blocklyUrl(base, data.language, robotId, ws, "secret"),
                base + "/rovix_blockly." + data.page + ".html#device=" + robotId + "&ws=" + wsEncoded + "&pass=secret")
    }

    function test_webAppUrls_data() {
        return [
            { tag: "scratch", app: "scratch", password: "secret",
              url: base + "/index.html?device=" + robotId + "&ws=" + wsEncoded + "&pass=secret" },
            { tag: "pivra 3 in French", app: "pivra3", language: "fr", password: "secret",
              url: base + "/index.html?robot=rovix-rdm&role=teacher&uilanguage=fr#uuid=" + robotId + "&w=" + wsEncoded + "&pass=secret" },
            { tag: "blockly, password with separators", app: "blockly", language: "it", password: "a&b=c#d %5 é",
              url: base + "/rovix_blockly.it.html#device=" + robotId + "&ws=" + wsEncoded + "&pass=a%26b%3Dc%23d%20%255%20%C3%A9" },
            { tag: "scratch, password with markers", app: "scratch", password: "%1%2",
              url: base + "/index.html?device=" + robotId + "&ws=" + wsEncoded + "&pass=%251%252" },
            { tag: "pivra 3, no password, no WebSocket", app: "pivra3", language: "de", password: "", ws: "",
              url: base + "/index.html?robot=rovix-rdm&role=teacher&uilanguage=de#uuid=" + robotId + "&w=&pass=" },
        ]
    }

    function test_webAppUrls(data) {
        var socket = data.ws === undefined ? ws : data.ws
        var url
        if (data.app === "scratch")
            url = Rules.scratchUrl(base, robotId, socket, data.password)
        else if (data.app === "pivra3")
            url = Rules.pivra3Url(base, data.language, robotId, socket, data.password)
        else
            url = Rules.blocklyUrl(base, data.language, robotId, socket, data.password)
        compare(url, data.url)
    }
}
