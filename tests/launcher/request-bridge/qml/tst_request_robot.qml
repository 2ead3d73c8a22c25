import QtQuick 2.15
import QtTest 1.15
import org.tovra 1.0

// Requests as the robot card makes them: "stop" goes to a test device
// manager, which completes it, refuses it or goes away.
TestCase {
    name: "RequestFromRobot"

    function test_stop_data() {
        return [
            { tag: "completed", answer: 0, drop: false, ok: true, code: 0, canceled: false },
            { tag: "node busy", answer: 3, drop: false, ok: false, code: 3, canceled: false },
            { tag: "connection lost", answer: -1, drop: true, ok: false, code: 0, canceled: true },
        ]
    }

    function test_stop(data) {
        var robot = robots.connectRobot()
        verify(robot)
        robots.answerStopWith(data.answer)
        var request = robot.stop()
        var finished = []
        var canceled = []
        Request.onFinished(request, function(ok, value) { finished.push([ok, value]) })
        Request.onCanceled(request, function(value) { canceled.push(value) })
        if (data.drop)
            robots.dropConnection()
        tryVerify(function() { return finished.length === 1 }, 5000)
        compare(finished[0][0], data.ok)
        if (!data.ok)
            compare(finished[0][1].error(), data.code)
        compare(Request.isCanceled(request), data.canceled)
        if (data.canceled) {
            tryVerify(function() { return canceled.length === 1 }, 5000)
            compare(canceled[0].error(), 0)
        }
        robots.answerStopWith(0)
    }
}
