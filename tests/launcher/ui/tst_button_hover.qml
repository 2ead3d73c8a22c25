import QtQuick 2.15
import QtTest 1.15

// A picture button under the mouse looks highlighted wherever it stands:
// lighter on the dark title bars and the grey tools panel, visibly changed
// on the light home screen. Runs under OpenGL and, in a second run, under
// Qt Quick's software renderer, where shader effects are not drawn.
TestCase {
    id: testCase
    name: "ButtonHover"
    width: 1280
    height: 800
    visible: true
    when: windowShown

    property var root: null

    function initTestCase() {
        var component = Qt.createComponent("qrc:/qml/main.qml");
        compare(component.status, Component.Ready, component.errorString());
        root = component.createObject(testCase, { "width": testCase.width, "height": testCase.height });
        verify(root);
    }

    function cleanupTestCase() {
        if (root)
            root.destroy();
    }

    function screens() {
        return findChild(root, "screens");
    }

    function home() {
        if (screens().depth > 1)
            root.goToAppSelectionScreen();
        tryVerify(function() { return screens().depth === 1 && !screens().busy; }, 5000);
        return screens().currentItem;
    }

    function titleBar() {
        var view = home();
        mouseClick(findChild(view, "appIcon_pivraClassic"));
        tryVerify(function() { return screens().depth === 2 && !screens().busy; }, 5000);
        return screens().currentItem;
    }

    function toolsPanel() {
        home();
        var menu = findChild(root, "settingsMenu");
        menu.visible = true;
        tryCompare(menu, "x", root.width - menu.width, 5000, "the panel in place");
        return menu;
    }

    // Mean lightness (0 to 1) of the button's square as drawn over what
    // lies beneath, and its colours. (The picture is of the whole launcher:
    // the window's own cannot be had under the software renderer without
    // a display.)
    function look(button) {
        var picture = null;
        verify(root.grabToImage(function(result) { picture = result.image; }));
        tryVerify(function() { return picture !== null; }, 5000, "the launcher's picture");
        var corner = button.mapToItem(root, 0, 0);
        var pixels = probe.colours(picture, Qt.rect(corner.x, corner.y, button.width, button.height));
        var light = 0;
        for (var i = 0; i < pixels.length; ++i)
            light += 0.299 * pixels[i].r + 0.587 * pixels[i].g + 0.114 * pixels[i].b;
        return { light: light / pixels.length, pixels: pixels };
    }

    function difference(a, b) {
        var sum = 0;
        for (var i = 0; i < a.pixels.length; ++i)
            sum += Math.abs(a.pixels[i].r - b.pixels[i].r) + Math.abs(a.pixels[i].g - b.pixels[i].g)
                   + Math.abs(a.pixels[i].b - b.pixels[i].b);
        return sum / (3 * a.pixels.length);
    }

    function test_hovered_button_is_highlighted_data() {
        return [
            { tag: "home help", screen: home, name: "helpButton", dark: false },
            { tag: "home menu", screen: home, name: "menuButton", dark: false },
            { tag: "title bar help", screen: titleBar, name: "helpButton", dark: true },
            { tag: "title bar close", screen: titleBar, name: "closeButton", dark: true },
            { tag: "tools panel close", screen: toolsPanel, name: "closeButton", dark: true },
        ];
    }

    function test_hovered_button_is_highlighted(data) {
        var button = findChild(data.screen(), data.name);
        verify(button && button.visible, data.name);
        mouseMove(root, 1, root.height - 1);
        var rest = look(button);
        mouseMove(button, button.width / 2, button.height / 2);
        // A change of look is drawn with the next frame.
        tryVerify(function() { return difference(rest, look(button)) > 0.02; }, 5000, "the look changes");
        var hovered = look(button);
        if (data.dark)
            verify(hovered.light > rest.light + 0.03,
                   "lighter under the mouse: " + rest.light.toFixed(3) + " -> " + hovered.light.toFixed(3));
        mouseMove(root, 1, root.height - 1);
        tryVerify(function() { return difference(rest, look(button)) < 0.002; }, 5000, "back as it was");
        findChild(root, "settingsMenu").visible = false;
    }

    // The second run does draw in software.
    function test_renderer_as_asked() {
        compare(GraphicsInfo.api === GraphicsInfo.Software, probe.sceneGraphBackendAsked() === "software");
    }
}
