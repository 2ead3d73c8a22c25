import QtQuick 2.15
import QtTest 1.15
import org.tovra 1.0

// The "Request" singleton as the launcher's screens use it: queries, callbacks
// from the event loop, owners, bad callbacks, values it cannot serve and
// Promises.
Item {
    // Records the calls of one callback.
    function recorder() {
        var log = { calls: [] }
        log.func = function() { log.calls.push(Array.prototype.slice.call(arguments)) }
        return log
    }

    function end(request, how) {
        if (how === "succeed")
            fixture.succeed(request)
        else if (how === "fail3")
            fixture.fail(request, 3)
        else if (how === "cancel")
            fixture.cancel(request)
    }

    // Waits until the event loop has delivered what the request's end
    // scheduled: a callback registered afterwards without an owner has run.
    function settle(testCase, request) {
        var sentinel = recorder()
        Request.onFinished(request, sentinel.func)
        testCase.tryVerify(function() { return sentinel.calls.length === 1 }, 5000)
    }

    TestCase {
        name: "RequestQueries"

        function test_queries_data() {
            return [
                { tag: "pending", end: "", finished: false, canceled: false, success: false, code: -1, hasResult: false },
                { tag: "succeeded", end: "succeed", finished: true, canceled: false, success: true, code: 0, hasResult: true },
                { tag: "error 3", end: "fail3", finished: true, canceled: false, success: false, code: 3, hasResult: false },
                { tag: "canceled", end: "cancel", finished: true, canceled: true, success: false, code: 0, hasResult: false },
                { tag: "empty handle", end: "empty", finished: true, canceled: true, success: false, code: 0, hasResult: false },
            ]
        }

        function test_queries(data) {
            var request = data.end === "empty" ? fixture.empty() : fixture.pending("simple")
            end(request, data.end)
            compare(Request.isFinished(request), data.finished)
            compare(Request.isCanceled(request), data.canceled)

            if (!data.finished)
                ignoreWarning("BasicRequest.success(): The result is not ready!")
            compare(Request.success(request), data.success)

            if (!data.hasResult)
                ignoreWarning("BasicRequest.result(): The result is not ready!")
            var result = Request.result(request)
            compare(result === undefined, !data.hasResult)

            if (data.code < 0)
                ignoreWarning("BasicRequest.error(): The result is not ready!")
            var error = Request.error(request)
            if (data.code < 0)
                compare(error, undefined)
            else
                compare(error.error(), data.code)
        }

        function test_results_data() {
            return [
                { tag: "compilation", kind: "compilation" },
                { tag: "pairing", kind: "pairing" },
            ]
        }

        function test_results(data) {
            var request = fixture.pending(data.kind)
            fixture.succeed(request)
            var result = Request.result(request)
            if (data.kind === "compilation") {
                verify(result.success())
            } else {
                compare(result.networkId(), 0x1234)
                compare(result.channel(), 2)
            }
        }
    }

    TestCase {
        name: "RequestCallbacks"

        // before: how the request ends before the callback is registered;
        // after: how it ends afterwards (still inside the test function).
        function test_onFinished_data() {
            return [
                { tag: "already succeeded", kind: "simple", before: "succeed", after: "", ok: true, code: 0 },
                { tag: "succeeds later", kind: "simple", before: "", after: "succeed", ok: true, code: 0 },
                { tag: "already failed with 3", kind: "simple", before: "fail3", after: "", ok: false, code: 3 },
                { tag: "fails later with 3", kind: "simple", before: "", after: "fail3", ok: false, code: 3 },
                { tag: "canceled later", kind: "simple", before: "", after: "cancel", ok: false, code: 0 },
                { tag: "already canceled", kind: "simple", before: "cancel", after: "", ok: false, code: 0 },
                { tag: "empty handle", kind: "empty", before: "", after: "", ok: false, code: 0 },
                { tag: "pairing succeeds later", kind: "pairing", before: "", after: "succeed", ok: true, code: 0 },
                { tag: "compilation fails later", kind: "compilation", before: "", after: "fail3", ok: false, code: 3 },
            ]
        }

        function test_onFinished(data) {
            var request = data.kind === "empty" ? fixture.empty() : fixture.pending(data.kind)
            end(request, data.before)
            var log = recorder()
            Request.onFinished(request, log.func)
            end(request, data.after)
            compare(log.calls.length, 0, "called inside the call that registered it")
            tryVerify(function() { return log.calls.length === 1 }, 5000)

            var args = log.calls[0]
            compare(args.length, 2)
            compare(args[0], data.ok)
            if (!data.ok) {
                compare(args[1].error(), data.code)
            } else if (data.kind === "pairing") {
                compare(args[1].networkId(), 0x1234)
                compare(args[1].channel(), 2)
            } else {
                verify(args[1] !== undefined)
            }
            settle(this, request)
            compare(log.calls.length, 1)
        }

        function test_onCanceled_data() {
            return [
                { tag: "canceled later", request: "pending", before: "", after: "cancel", called: true },
                { tag: "already canceled", request: "pending", before: "cancel", after: "", called: true },
                { tag: "empty handle", request: "empty", before: "", after: "", called: true },
                { tag: "succeeds", request: "pending", before: "", after: "succeed", called: false },
                { tag: "already succeeded", request: "pending", before: "succeed", after: "", called: false },
                { tag: "fails with 3", request: "pending", before: "", after: "fail3", called: false },
            ]
        }

        function test_onCanceled(data) {
            var request = data.request === "empty" ? fixture.empty() : fixture.pending("simple")
            end(request, data.before)
            var log = recorder()
            var finished = recorder()
            Request.onCanceled(request, log.func)
            Request.onFinished(request, finished.func)
            end(request, data.after)
            compare(log.calls.length, 0, "called inside the call that registered it")
            tryVerify(function() { return finished.calls.length === 1 }, 5000)
            settle(this, request)
            compare(log.calls.length, data.called ? 1 : 0)
            if (data.called) {
                compare(log.calls[0].length, 1)
                compare(log.calls[0][0].error(), 0)
                // The same end reaches onFinished as a failure.
                compare(finished.calls[0][0], false)
                compare(finished.calls[0][1].error(), 0)
            }
        }

        function test_owner_data() {
            return [
                { tag: "finished, owner deleted before the next pass", finishedFirst: true, deleteOwner: true },
                { tag: "pending, owner deleted before the end", finishedFirst: false, deleteOwner: true },
                { tag: "finished, owner alive", finishedFirst: true, deleteOwner: false },
                { tag: "pending, owner alive", finishedFirst: false, deleteOwner: false },
            ]
        }

        function test_owner(data) {
            var request = fixture.pending("simple")
            if (data.finishedFirst)
                fixture.succeed(request)
            var owner = fixture.newOwner()
            var owned = recorder()
            var canceled = recorder()
            Request.onFinished(request, owned.func, owner)
            Request.onCanceled(request, canceled.func, owner)
            if (data.deleteOwner)
                fixture.deleteOwner(owner)
            if (!data.finishedFirst)
                fixture.cancel(request)
            settle(this, request)
            compare(owned.calls.length, data.deleteOwner ? 0 : 1)
            compare(canceled.calls.length, data.deleteOwner || data.finishedFirst ? 0 : 1)
            if (!data.deleteOwner)
                fixture.deleteOwner(owner)
        }

        function test_notCallable_data() {
            return [
                { tag: "number", func: 5 },
                { tag: "undefined", func: undefined },
                { tag: "text", func: "function() {}" },
                { tag: "object", func: ({}) },
            ]
        }

        function test_notCallable(data) {
            var request = fixture.pending("simple")
            ignoreWarning("Request: isFinished Callback is not callable")
            Request.onFinished(request, data.func)
            ignoreWarning("Request: isCanceled Callback is not callable")
            Request.onCanceled(request, data.func)
            fixture.cancel(request)
            settle(this, request)
        }

        function test_throws() {
            var request = fixture.pending("simple")
            var after = recorder()
            Request.onFinished(request, function(ok, value) { throw new TypeError("no robot here") })
            Request.onFinished(request, after.func)
            qmlWarnings.expect('^"file:.*tst_request\\.qml:\\d+: TypeError: no robot here"$')
            fixture.succeed(request)
            tryVerify(function() { return after.calls.length === 1 }, 5000)
        }
    }

    TestCase {
        name: "RequestUnservedValues"

        function test_unserved_data() {
            return [
                { tag: "number", value: 42, typeName: "int" },
                { tag: "undefined", value: undefined, typeName: "" },
                { tag: "text", value: "request", typeName: "QString" },
                { tag: "breakpoints request", value: fixture.pending("breakpoints"), typeName: "tovra::BreakpointsRequest" },
            ]
        }

        function test_unserved(data) {
            var warning = '"request: Can not handle input data type: ' + data.typeName + '"'
            for (var i = 0; i < 7; ++i)
                ignoreWarning(warning)
            compare(Request.isFinished(data.value), false)
            compare(Request.isCanceled(data.value), false)
            compare(Request.success(data.value), false)
            compare(Request.result(data.value), undefined)
            compare(Request.error(data.value), undefined)
            var log = recorder()
            Request.onFinished(data.value, log.func)
            Request.onCanceled(data.value, log.func)
            settle(this, fixture.empty())
            compare(log.calls.length, 0)
        }
    }

    TestCase {
        name: "RequestPromise"

        function test_promise_data() {
            return [
                { tag: "succeeds later", kind: "simple", before: "", after: "succeed", resolves: true },
                { tag: "already succeeded", kind: "simple", before: "succeed", after: "", resolves: true },
                { tag: "pairing succeeds", kind: "pairing", before: "", after: "succeed", resolves: true },
                { tag: "fails with 3", kind: "simple", before: "", after: "fail3", resolves: false, code: 3 },
                { tag: "canceled", kind: "compilation", before: "", after: "cancel", resolves: false, code: 0 },
                { tag: "empty handle", kind: "empty", before: "", after: "", resolves: false, code: 0 },
            ]
        }

        function test_promise(data) {
            var request = data.kind === "empty" ? fixture.empty() : fixture.pending(data.kind)
            end(request, data.before)
            var outcome = {}
            Request.promise(request).then(function(value) { outcome.resolved = value },
                                          function(value) { outcome.rejected = value })
            end(request, data.after)
            tryVerify(function() { return "resolved" in outcome || "rejected" in outcome }, 5000)
            compare("resolved" in outcome, data.resolves)
            if (!data.resolves)
                compare(outcome.rejected.error(), data.code)
            else if (data.kind === "pairing")
                compare(outcome.resolved.channel(), 2)
        }

        function test_promiseOfUnservedValue() {
            ignoreWarning('"request: Can not handle input data type: int"')
            var promise = Request.promise(7)
            verify(promise !== undefined)
            var settled = false
            promise.then(function() { settled = true }, function() { settled = true })
            settle(this, fixture.empty())
            verify(!settled)
        }
    }
}
