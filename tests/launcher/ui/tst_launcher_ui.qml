import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import org.tovra 1.0

// The launcher's screens as a user meets them, against the simulator:
// renaming a robot in place, the context menu of each kind of robot, Stop,
// and every picture and page the screens name.
TestCase {
    id: testCase
    name: "LauncherUi"
    width: 1280
    height: 800
    // The screens live inside the test case, which is hidden by default.
    visible: true
    when: windowShown

    property var root: null

    function logHas(part) {
        var lines = probe.log();
        for (var i = 0; i < lines.length; ++i) {
            if (lines[i].indexOf(part) >= 0)
                return true;
        }
        return false;
    }

    function screens() {
        return findChild(root, "screens");
    }

    function openApp(appId) {
        var icon = findChild(root, "appIcon_" + appId);
        verify(icon, "icon of " + appId);
        mouseClick(icon);
        tryVerify(function() { return screens().depth === 2 && !screens().busy; }, 5000);
        return screens().currentItem;
    }

    function closeApp() {
        root.goToAppSelectionScreen();
        tryVerify(function() { return screens().depth === 1 && !screens().busy; }, 5000);
    }

    function cardOf(view, robotName) {
        var grid = findChild(view, "robotGrid");
        var found = null;
        tryVerify(function() {
            var cards = grid.contentItem.children;
            for (var i = 0; i < cards.length; ++i) {
                if (cards[i].robot && cards[i].robot.name === robotName) {
                    found = cards[i];
                    return true;
                }
            }
            return false;
        }, 5000, "card of " + robotName);
        return found;
    }

    function openMenu(card) {
        var menu = findChild(card, "contextMenu");
        mouseClick(card, 20, 20, Qt.RightButton);
        tryVerify(function() { return menu.menu !== null && menu.menu.opened; }, 5000);
        return menu.menu;
    }

    function entries(menu) {
        var texts = [];
        for (var i = 0; i < menu.count; ++i) {
            var item = menu.itemAt(i);
            if (item.text !== undefined)
                texts.push(item.text);
        }
        return texts;
    }

    function entry(menu, text) {
        for (var i = 0; i < menu.count; ++i) {
            if (menu.itemAt(i).text === text)
                return menu.itemAt(i);
        }
        return null;
    }

    function choose(menu, text) {
        var item = entry(menu, text);
        verify(item, text);
        // Entries are added as the menu opens: wait until they are laid out
        // below the heading.
        tryVerify(function() { return item.y >= 32; }, 5000);
        mouseClick(item);
    }

    // Every message sent before this one has been handled by the simulator
    // once its answer to this one is back: the connection keeps the order.
    function roundTrip(robot) {
        var done = false;
        Request.onFinished(robot.lock(), function() { done = true; });
        tryVerify(function() { return done; }, 5000);
        done = false;
        Request.onFinished(robot.unlock(), function() { done = true; });
        tryVerify(function() { return done; }, 5000);
    }

    function typeText(text) {
        for (var i = 0; i < text.length; ++i)
            keyClick(text[i]);
    }

    function initTestCase() {
        probe.startLog();
        var component = Qt.createComponent("qrc:/qml/main.qml");
        compare(component.status, Component.Ready, component.errorString());
        root = component.createObject(testCase, { "width": testCase.width, "height": testCase.height });
        verify(root);
        tryVerify(function() { return rovixs.rowCount() === 4; }, 10000, "the simulator's robots listed");
    }

    function cleanupTestCase() {
        if (root)
            root.destroy();
    }

    function init() {
        if (screens().depth > 1)
            closeApp();
    }

    function test_renameInPlace_data() {
        return [
            { tag: "Return sends the name", typed: "Red Rovix", end: "return", sent: true },
            { tag: "a press elsewhere sends the name", typed: "Green Rovix", end: "press outside", sent: true },
            { tag: "markup stays text", typed: "<b>Bold</b>", end: "return", sent: true },
            { tag: "Escape gives up", typed: "Lost Name", end: "escape", sent: false },
            { tag: "an empty name is refused", typed: "", end: "return", sent: false },
            { tag: "spaces only are refused", typed: "   ", end: "return", sent: false },
        ];
    }

    function test_renameInPlace(data) {
        var view = openApp("pivraClassic");
        var card = cardOf(view, "Blue Rovix");
        var robot = card.robot;
        var field = findChild(card, "robotName");
        probe.clearLog();

        choose(openMenu(card), "Rename");
        tryVerify(function() { return field.editing && field.activeFocus; }, 5000);
        compare(field.selectedText, "Blue Rovix", "the whole name is selected");
        keyClick(Qt.Key_Delete);
        typeText(data.typed);
        if (data.end === "return")
            keyClick(Qt.Key_Return);
        else if (data.end === "escape")
            keyClick(Qt.Key_Escape);
        else
            mouseClick(view, 50, 200);
        verify(!field.editing, "editing ended");

        if (data.sent) {
            tryVerify(function() { return logHas("\"Blue Rovix\" renamed to \"" + data.typed + "\""); }, 5000,
                      "the simulator got the new name");
            tryCompare(field, "text", data.typed, 5000, "the card shows the name the device manager reports");
            compare(robot.name, data.typed);
            var title = findChild(openMenu(card), "menuTitle").children[0];
            compare(title.text, data.typed, "the menu names the robot as it is called");
            compare(title.textFormat, Text.PlainText);
            keyClick(Qt.Key_Escape);
            tryVerify(function() { return findChild(card, "contextMenu").menu === null; }, 5000);
            // Put it back for the next case.
            robot.name = "Blue Rovix";
            tryCompare(field, "text", "Blue Rovix", 5000);
        } else {
            roundTrip(robot);
            verify(!logHas("renamed to"), "no rename reached the simulator");
            compare(field.text, "Blue Rovix", "the field shows the robot's name again");
            compare(robot.name, "Blue Rovix");
        }
    }

    readonly property string longName: "Rovix of the second-floor robotics lab"
    // The robot given the long name, named back after each test.
    property var renamedRobot: null

    function cleanup() {
        if (renamedRobot && renamedRobot.name !== "Sim") {
            var robot = renamedRobot;
            robot.name = "Sim";
            tryVerify(function() { return robot.name === "Sim"; }, 5000);
        }
        renamedRobot = null;
    }

    // Gives the robot "Sim" a name longer than a user may type, as another
    // program may have set it; the field shows it whole.
    function simWithLongName(view) {
        var card = cardOf(view, "Sim");
        renamedRobot = card.robot;
        card.robot.name = longName;
        var field = findChild(card, "robotName");
        tryCompare(field, "text", longName, 5000, "the whole name is shown");
        return card;
    }

    // Opening a long name for editing and leaving it as it is renames
    // nothing, however the edit ends.
    function test_longNameUntouchedSendsNothing_data() {
        return [
            { tag: "Return", end: "return" },
            { tag: "a press elsewhere", end: "press outside" },
            { tag: "focus elsewhere", end: "focus" },
        ];
    }

    function test_longNameUntouchedSendsNothing(data) {
        var view = openApp("studio");
        var card = simWithLongName(view);
        var field = findChild(card, "robotName");
        probe.clearLog();

        choose(openMenu(card), "Rename");
        tryVerify(function() { return field.editing && field.activeFocus; }, 5000);
        compare(field.text, longName, "the field holds the whole name");
        compare(field.selectedText, longName);
        if (data.end === "return")
            keyClick(Qt.Key_Return);
        else if (data.end === "press outside")
            mouseClick(view, 50, 200);
        else
            testCase.forceActiveFocus();
        verify(!field.editing, "editing ended");
        roundTrip(card.robot);
        verify(!logHas("renamed to"), "no rename reached the simulator");
        compare(field.text, longName);
        compare(card.robot.name, longName);
    }

    // What the user types stays within 30 characters; a longer name can be
    // shortened, but typing does not lengthen it.
    function test_typedNamesStayWithinTheBound_data() {
        var typed = "Rovix with a name far too long to type";
        return [
            { tag: "typed over the whole name", keys: [], typed: typed, sent: typed.substring(0, 30) },
            { tag: "last letter removed, then typing", keys: [Qt.Key_End, Qt.Key_Backspace], typed: "xyz",
              sent: longName.substring(0, longName.length - 1) },
        ];
    }

    function test_typedNamesStayWithinTheBound(data) {
        var view = openApp("studio");
        var card = simWithLongName(view);
        var field = findChild(card, "robotName");
        probe.clearLog();

        choose(openMenu(card), "Rename");
        tryVerify(function() { return field.editing && field.activeFocus; }, 5000);
        for (var i = 0; i < data.keys.length; ++i)
            keyClick(data.keys[i]);
        typeText(data.typed);
        compare(field.text, data.sent);
        keyClick(Qt.Key_Return);
        tryVerify(function() { return logHas("renamed to \"" + data.sent + "\""); }, 5000, "the simulator got the name");
        tryCompare(field, "text", data.sent, 5000);
    }

    // The name field lets presses through to the card until editing starts.
    function doubleClickName(card) {
        var field = findChild(card, "robotName");
        var p = field.mapToItem(card, field.width / 2, field.height / 2);
        mouseDoubleClickSequence(card, p.x, p.y);
        return field;
    }

    function test_nameOnlyEditableWithRenameCapability() {
        var view = openApp("studio");
        var gadget = doubleClickName(cardOf(view, "Gadget"));
        verify(!gadget.editable);
        verify(!gadget.editing, "a robot that cannot be renamed keeps its name field read-only");
        var sim = doubleClickName(cardOf(view, "Sim"));
        tryVerify(function() { return sim.editing && sim.activeFocus; }, 5000, "a double click on the name starts editing");
        compare(sim.selectedText, "Sim");
        keyClick(Qt.Key_Escape);
        verify(!sim.editing);
        compare(screens().depth, 2, "the double click on the name launched nothing");
    }

    function tooltipOf(card) {
        for (var i = 0; i < card.data.length; ++i) {
            if (card.data[i].objectName === "cardTooltip")
                return card.data[i];
        }
        return null;
    }

    // A real pointer rests on the card while its name is edited, so the
    // card's tooltip has come up: one Escape still gives up the edit.
    function test_oneEscapeCancelsARenameUnderTheTooltip() {
        var view = openApp("studio");
        var card = cardOf(view, "Sim");
        var field = findChild(card, "robotName");
        var tooltip = tooltipOf(card);
        verify(tooltip);
        var p = field.mapToItem(card, field.width / 2, field.height / 2);
        mouseMove(card, p.x, p.y);
        tryVerify(function() { return tooltip.opened; }, 5000, "the tooltip shows");
        probe.clearLog();
        mouseDoubleClickSequence(card, p.x, p.y);
        tryVerify(function() { return field.editing && field.activeFocus; }, 5000);
        typeText("Lost");
        keyClick(Qt.Key_Escape);
        verify(!field.editing, "one Escape ended the edit");
        compare(field.text, "Sim");
        roundTrip(card.robot);
        verify(!logHas("renamed to"), "no rename reached the simulator");
        mouseMove(view, 5, 5);
    }

    function test_contextMenuEntriesFollowCapabilities_data() {
        return [
            { tag: "USB robot with a newer firmware", robot: "Blue Rovix", entries: ["Rename", "Stop", "Upgrade Firmware"] },
            { tag: "wireless robot with a newer firmware", robot: "Air", entries: ["Rename", "Stop", "Upgrade Firmware"] },
            { tag: "simulated robot, firmware up to date", robot: "Sim", entries: ["Rename", "Stop"] },
            { tag: "device without capabilities", robot: "Gadget", entries: [] },
        ];
    }

    function test_contextMenuEntriesFollowCapabilities(data) {
        var view = openApp("studio");
        var card = cardOf(view, data.robot);
        var menu = openMenu(card);
        compare(entries(menu), data.entries);
        compare(findChild(menu, "menuTitle").children[0].text, data.robot, "the menu names the robot");
        keyClick(Qt.Key_Escape);
        var holder = findChild(card, "contextMenu");
        tryVerify(function() { return holder.menu === null; }, 5000, "a closed menu is gone");

        // Opened again, it is built afresh: the entries are not doubled.
        menu = openMenu(card);
        compare(entries(menu), data.entries);
        mouseClick(view, 50, 200);
        tryVerify(function() { return holder.menu === null; }, 5000, "a press outside closes the menu");
    }

    // Only a robot on a USB cable can take a new firmware: the entry of any
    // other says what to do and cannot be chosen; the one of a USB robot
    // asks before it upgrades.
    function test_upgradeFirmwareEntry_data() {
        return [
            { tag: "wireless robot", robot: "Air", usable: false },
            { tag: "USB robot", robot: "Blue Rovix", usable: true },
        ];
    }

    function firmwareQuestion() {
        return findChild(root, "firmwareQuestion");
    }

    function test_upgradeFirmwareEntry(data) {
        var view = openApp("studio");
        var card = cardOf(view, data.robot);
        var menu = openMenu(card);
        var item = entry(menu, "Upgrade Firmware");
        verify(item);
        compare(item.enabled, data.usable);
        var hint = findChild(item, "entryHint");
        verify(hint);
        compare(hint.visible, !data.usable);
        if (!data.usable)
            compare(hint.text, "A new firmware is available!\nConnect the robot with a usb cable to install it");
        tryVerify(function() { return item.y >= 32; }, 5000);
        mouseClick(item);
        if (data.usable) {
            var question = null;
            tryVerify(function() { question = firmwareQuestion(); return question !== null; }, 5000, "the question");
            question.visible = false;
            question.destroy();
        } else {
            compare(firmwareQuestion(), null);
            verify(menu.opened, "a disabled entry leaves the menu open");
            keyClick(Qt.Key_Escape);
        }
        var holder = findChild(card, "contextMenu");
        tryVerify(function() { return holder.menu === null; }, 5000);
    }

    function test_pressAndHoldOpensTheMenu() {
        var view = openApp("pivraClassic");
        var card = cardOf(view, "Sim");
        var holder = findChild(card, "contextMenu");
        probe.pressMouse(card, 20, 20);
        tryVerify(function() { return holder.menu !== null && holder.menu.opened; }, 5000);
        probe.releaseMouse(card, 20, 20);
        compare(entries(holder.menu), ["Rename", "Stop"]);
        keyClick(Qt.Key_Escape);
        tryVerify(function() { return holder.menu === null; }, 5000);
    }

    function test_stopReachesTheRobot() {
        var view = openApp("pivraClassic");
        var card = cardOf(view, "Blue Rovix");
        probe.clearLog();
        choose(openMenu(card), "Stop");
        tryVerify(function() { return logHas("\"Blue Rovix\" is now Stopped"); }, 5000, "the simulator stopped it");
        tryVerify(function() { return logHas("Stop: Blue Rovix stopped"); }, 5000, "the result is in the console");
    }

    // The card draws its robot's upgrade progress; the robot outlives the
    // card, and what it reports later reaches no card that is gone.
    function test_cardFollowsUpgradeProgress() {
        var view = openApp("pivraClassic");
        var card = cardOf(view, "Blue Rovix");
        var robot = card.robot;
        robot.firmwareUpdateProgress(0.25);
        compare(card.progress, 0.25);
        closeApp();
        probe.clearLog();
        robot.firmwareUpdateProgress(0.5);
        compare(probe.warnings(), []);
    }

    function imagesIn(item, found) {
        if (item.status !== undefined && item.source !== undefined && item.sourceSize !== undefined)
            found.push(item);
        for (var i = 0; i < item.children.length; ++i)
            imagesIn(item.children[i], found);
        return found;
    }

    function checkImages(screen, what) {
        var images = imagesIn(screen, []);
        verify(images.length > 0);
        for (var i = 0; i < images.length; ++i) {
            var image = images[i];
            if (String(image.source).length === 0)
                continue;
            tryVerify(function() { return image.status !== Image.Loading; }, 5000);
            compare(image.status, Image.Ready, what + ": " + image.source);
        }
    }

    // Every screen once: the home screen, each environment's screen with its
    // description page, and the menu of each robot. Nothing the screens name
    // may be missing.
    function test_everyResourceLoads() {
        probe.clearLog();
        checkImages(root, "home");
        var apps = ["pivraClassic", "pivra3", "scratch", "blockly", "studio", "thonny"];
        for (var i = 0; i < apps.length; ++i) {
            var view = openApp(apps[i]);
            checkImages(view, apps[i]);
            verify(findChild(view, "description").text.length > 100, apps[i] + " has its description page");
            if (apps[i] === "pivraClassic") {
                var names = ["Blue Rovix", "Sim", "Gadget"];
                for (var j = 0; j < names.length; ++j) {
                    var card = cardOf(view, names[j]);
                    checkImages(card, names[j]);
                    openMenu(card);
                    keyClick(Qt.Key_Escape);
                    var holder = findChild(card, "contextMenu");
                    tryVerify(function() { return holder.menu === null; }, 5000);
                }
            }
            closeApp();
        }
        var lines = probe.log();
        for (var k = 0; k < lines.length; ++k)
            verify(!/cannot open|cannot load/i.test(lines[k]), lines[k]);
        compare(probe.warnings(), [], "no warning while the screens were visited");
    }

    // A home screen icon: its first frame shows at once, it steps through
    // its frames only while it plays, and stops where it is.
    function test_animatedIconPlaysOnlyWhenAsked() {
        var icon = Qt.createQmlObject("import org.tovra 1.0; AnimatedIcon { width: 100; height: 100 }", testCase);
        icon.source = "qrc:/apps/pivra/pivra-animated-icon.webp";
        tryCompare(icon, "status", AnimatedIcon.Ready, 5000);
        compare(icon.sourceSize, Qt.size(512, 512));
        verify(icon.frameCount > 1);
        compare(icon.currentFrame, 0);

        var shown = [];
        icon.currentFrameChanged.connect(function() { shown.push(icon.currentFrame); });
        icon.playing = true;
        tryVerify(function() { return shown.length > icon.frameCount; }, 10000, "a whole round and more");
        icon.playing = false;
        for (var i = 0; i < shown.length; ++i)
            compare(shown[i], (i + 1) % icon.frameCount, "frames in order, then from the first again");
        var count = shown.length;
        icon.width = 60;
        tryCompare(icon, "status", AnimatedIcon.Ready, 5000, "decoded again at the new size");
        compare(shown.length, count, "no step once stopped");

        probe.clearLog();
        icon.source = "qrc:/apps/none.webp";
        tryCompare(icon, "status", AnimatedIcon.Error, 5000);
        verify(logHas("cannot load"), "the missing picture is named in the log");
        icon.destroy();
    }

    // The install page of Thonny comes from the catalogues: in every
    // language, and in a bare session's C locale, the program's catalogues
    // name one (the language's own, else the English one). Without any
    // catalogue the identifier itself must not become a link.
    function test_installPageOfThonny_data() {
        var page = "file:///opt/rovix/help/install-thonny.html";
        var cases = [ { tag: "no catalogue", locale: "", url: "" } ];
        var locales = ["C", "en_US", "de_DE", "fr_FR", "it_IT", "pl_PL", "es_ES", "ja_JP", "zh_CN", "el_GR", "tr_TR"];
        for (var i = 0; i < locales.length; ++i)
            cases.push({ tag: locales[i], locale: locales[i], url: page });
        return cases;
    }

    function test_installPageOfThonny(data) {
        probe.useCatalogues(data.locale);
        var component = Qt.createComponent("qrc:/qml/Applications.qml");
        var applications = component.createObject(testCase);
        var thonny = null;
        for (var i = 0; i < applications.model.count; ++i) {
            if (applications.model.get(i).appId === "thonny")
                thonny = applications.model.get(i);
        }
        verify(thonny);
        compare(thonny.installUrl, data.url);
        applications.destroy();
        probe.useCatalogues("");
    }
}
