import QtQuick 2.15
import QtTest 1.15

// A picture button under the mouse looks highlighted wherever it stands:
// lighter on the dark title bars and the grey tools panel, visibly changed
// on the light home screen, and its glyph stays readable on what lies
// behind it there. Runs under OpenGL and, in a second run, under Qt Quick's
// software renderer, where shader effects are not drawn.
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

    // The colours of the button's square as drawn over what lies beneath.
    // (The picture is of the whole launcher: the window's own cannot be
    // had under the software renderer without a display.)
    function look(button) {
        var picture = null;
        verify(root.grabToImage(function(result) { picture = result.image; }));
        tryVerify(function() { return picture !== null; }, 5000, "the launcher's picture");
        var corner = button.mapToItem(root, 0, 0);
        return probe.colours(picture, Qt.rect(corner.x, corner.y, button.width, button.height));
    }

    // Mean difference of two colours, or of two looks pixel by pixel (0 to 1).
    function colourChange(a, b) {
        return (Math.abs(a.r - b.r) + Math.abs(a.g - b.g) + Math.abs(a.b - b.b)) / 3;
    }

    function difference(a, b) {
        var sum = 0;
        for (var i = 0; i < a.length; ++i)
            sum += colourChange(a[i], b[i]);
        return sum / a.length;
    }

    function lightness(colour) {
        return 0.299 * colour.r + 0.587 * colour.g + 0.114 * colour.b;
    }

    // Relative luminance and contrast ratio as the web's accessibility
    // guidelines define them (1:1 to 21:1).
    function luminance(colour) {
        function linear(v) {
            return v <= 0.04045 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4);
        }
        return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
    }

    function contrast(a, b) {
        var la = luminance(a), lb = luminance(b);
        return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05);
    }

    function commonest(colours) {
        var counts = {}, best = null;
        for (var i = 0; i < colours.length; ++i) {
            var key = colours[i].toString();
            counts[key] = (counts[key] || 0) + 1;
            if (best === null || counts[key] > counts[best.toString()])
                best = colours[i];
        }
        return best;
    }

    // The glyph and what lies behind it, at rest and under the mouse. At
    // rest the backdrop is the square's commonest colour and the glyph the
    // pixels that stand out from it most (its solid strokes, not their
    // smoothed edges); under the mouse the backdrop is what the backdrop's
    // pixels have become. A contrast is the median over the glyph's pixels.
    function glyphOnBackdrop(rest, hovered) {
        var backdrop = commonest(rest);
        var strongest = 0;
        for (var i = 0; i < rest.length; ++i)
            strongest = Math.max(strongest, contrast(rest[i], backdrop));
        var glyph = [], behind = [];
        for (i = 0; i < rest.length; ++i) {
            if (contrast(rest[i], backdrop) >= 0.9 * strongest)
                glyph.push(i);
            else if (rest[i].toString() === backdrop.toString())
                behind.push(hovered[i]);
        }
        var hoveredBackdrop = commonest(behind);
        function median(pixels, against) {
            var ratios = glyph.map(function(index) { return contrast(pixels[index], against); });
            ratios.sort(function(a, b) { return a - b; });
            return ratios[Math.floor(ratios.length / 2)];
        }
        return { rest: median(rest, backdrop), hovered: median(hovered, hoveredBackdrop), pixels: glyph.length,
                 backdrop: backdrop, hoveredBackdrop: hoveredBackdrop };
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
        var seen = glyphOnBackdrop(rest, look(button));
        var told = seen.rest.toFixed(1) + ":1 on " + seen.backdrop + " at rest, " + seen.hovered.toFixed(1) + ":1 on "
                   + seen.hoveredBackdrop + " hovered (" + seen.pixels + " pixels of glyph)";
        // The glyph reads as well as text must, at rest (so that it was
        // found) and under the mouse, on the highlight behind it.
        verify(seen.rest >= 4.5, "the glyph stands out at rest: " + told);
        verify(seen.hovered >= 4.5, "the glyph stays readable under the mouse: " + told);
        // The highlight shows around the glyph, lighter on dark backgrounds.
        verify(colourChange(seen.backdrop, seen.hoveredBackdrop) > 0.05, "highlighted: " + told);
        if (data.dark)
            verify(lightness(seen.hoveredBackdrop) > lightness(seen.backdrop) + 0.02, "lighter: " + told);
        mouseMove(root, 1, root.height - 1);
        tryVerify(function() { return difference(rest, look(button)) < 0.002; }, 5000, "back as it was");
        findChild(root, "settingsMenu").visible = false;
    }

    // The second run does draw in software.
    function test_renderer_as_asked() {
        compare(GraphicsInfo.api === GraphicsInfo.Software, probe.sceneGraphBackendAsked() === "software");
    }
}
