import QtQuick 2.15
import QtTest 1.15

// A QML test fails when the engine prints a script error or a warning,
// even though every check of the test passes.
TestCase {
    id: testCase
    name: "QmlWarningGuard"

    Component {
        id: throwing
        QtObject {
            signal poked()
            onPoked: undefinedName.value = 1
        }
    }

    Component {
        id: looping
        Item {
            width: height + 1
            height: width + 1
        }
    }

    Component {
        id: notASignal
        QtObject {
            function hook() {}
            function wire() { hook.connect(function() {}) }
        }
    }

    function test_problems_fail_the_test_data() {
        return [
            { tag: "script error in a signal handler", make: function() { throwing.createObject(testCase).poked() } },
            { tag: "binding loop", make: function() { looping.createObject(testCase) } },
            { tag: "script error of a function called by a handler", make: function() {
                var object = notASignal.createObject(testCase);
                Qt.callLater(object.wire);
                wait(0);
            } },
            { tag: "unknown property", make: function() { Qt.createComponent("BrokenItem.qml").createObject(testCase) } },
        ];
    }

    function test_problems_fail_the_test(data) {
        // The guard's failure is the expected one; without it the test
        // would end with "expected failure not seen".
        expectFail("", "the guard fails the test");
        data.make();
    }

    // The log captures of the test programs begin and end around the
    // guard in any order, a capture replaced by a new one included; all
    // along, the guard and Qt Test's log get every message, and so does
    // each capture.
    function test_guard_holds_through_captures_data() {
        return [
            { tag: "a capture replaced by a new one", steps: ["+a", "+a"] },
            { tag: "the first ends, the second goes on", steps: ["+a", "+b", "-a"] },
            { tag: "the second ends, the first goes on", steps: ["+a", "+b", "-b"] },
            { tag: "the first ends, then the second", steps: ["+a", "+b", "-a", "-b"] },
            { tag: "one after the other", steps: ["+a", "-a", "+b"] },
        ];
    }

    function test_guard_holds_through_captures(data) {
        data.steps.forEach(function(step) {
            if (step[0] === "+")
                captures.begin(step.substring(1));
            else
                captures.end(step.substring(1));
        });
        // Qt Test fails a test whose ignored message never came.
        ignoreWarning("a line for the log");
        console.warn("a line for the log");
        captures.names().forEach(function(name) {
            compare(captures.warnings(name), ["a line for the log"], "capture " + name);
        });
        expectFail("", "the guard fails the test");
        looping.createObject(testCase);
    }

    function cleanup() {
        captures.endAll();
    }

    function test_expected_script_error_passes() {
        qmlWarnings.expect("ReferenceError: undefinedName is not defined$");
        throwing.createObject(testCase).poked();
    }

    function test_console_lines_pass() {
        console.warn("Firmware upgrade failed: Node busy");
        console.error("Error creating dialog");
    }
}
