// What QML cannot observe of the "Request" singleton: which callbacks keep a
// request alive, what happens when the engine goes first, and the wrapper
// registry.
#include "QmlRequest.h"
#include "Requests.h"
#include "VariantWrapper.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <QtTest>
#include <memory>

using namespace tovra;
using tovra::qml::QmlRequest;

// A test case run by QTEST_MAIN: each private slot is one test, and a slot ending in _data
// supplies the rows for the slot of the same name. Each test builds its own Bridge, so no engine
// or callback carries over from one test to the next.
class RequestBridgeTest : public QObject
{
    Q_OBJECT

private:
    // Pairs a fresh engine with its instance of the "Request" singleton and with a script callback
    // that counts its own calls in counter.calls.
    struct Bridge
    {
        // Declared first, so it already exists when the constructor body runs, because members are
        // initialized in declaration order.
        std::unique_ptr<QQmlEngine> engine = std::make_unique<QQmlEngine>();
        QmlRequest* request = nullptr;
        QJSValue counter;
        QJSValue func;

        Bridge()
        {
            // Looks up the type registered as "Request" in module org.tovra 1.0, then asks this
            // engine for its singleton of that type.
            const int type = qmlTypeId("org.tovra", 1, 0, "Request");
            request = engine->singletonInstance<QmlRequest*>(type);
            counter = engine->newObject();
            counter.setProperty(QStringLiteral("calls"), 0);
            // The outer function is called once with counter and returns a closure over it. Each
            // later call of func adds 1 to counter.calls, and calls() reads that count back.
            func = engine
                       ->evaluate(
                           QStringLiteral("(function(counter) { return function() { counter.calls++ } })"))
                       .call({counter});
        }
        int calls() const { return counter.property(QStringLiteral("calls")).toInt(); }
    };

    // The holders of a request's state other than the test's own handle.
    static long otherHolders(const Request& request) { return request.data().use_count() - 1; }

private slots:
    // onCanceled fires only on cancel, so the row that succeeds expects 0 calls. In every row,
    // though, the watcher must drop the request once it has ended.
    void watchersWithoutOwnerAreReleased_data()
    {
        QTest::addColumn<bool>("canceledOnly");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<int>("calls");
        QTest::newRow("onFinished, succeeds") << false << false << 1;
        QTest::newRow("onFinished, canceled") << false << true << 1;
        QTest::newRow("onCanceled, canceled") << true << true << 1;
        QTest::newRow("onCanceled, succeeds") << true << false << 0;
    }

    void watchersWithoutOwnerAreReleased()
    {
        QFETCH(bool, canceledOnly);
        QFETCH(bool, cancel);
        QFETCH(int, calls);
        Bridge bridge;
        const Request request = Request::create();
        if (canceledOnly)
            bridge.request->onCanceled(QVariant::fromValue(request), bridge.func);
        else
            bridge.request->onFinished(QVariant::fromValue(request), bridge.func);
        // Registering a callback makes the bridge share the request's state, so there is at least
        // one holder besides the test's handle.
        QVERIFY(otherHolders(request) > 0);

        if (cancel)
            request.data()->cancel();
        else
            request.data()->setResult(SimpleRequestResult());
        // QTRY_COMPARE polls with the event loop running, because the watcher may be released only
        // after queued work has run.
        QTRY_COMPARE(otherHolders(request), 0L);
        QCOMPARE(bridge.calls(), calls);
    }

    // Here the request has already finished before onFinished is called: the callback is not run
    // at once but later, from the event loop.
    void scheduledCallsReleaseTheRequest()
    {
        Bridge bridge;
        const Request request = Request::create();
        request.data()->setResult(SimpleRequestResult());
        bridge.request->onFinished(QVariant::fromValue(request), bridge.func);
        // Checked immediately after registration, with no event processed yet.
        QCOMPARE(bridge.calls(), 0);
        QTRY_COMPARE(bridge.calls(), 1);
        QTRY_COMPARE(otherHolders(request), 0L);
    }

    void engineDestroyedFirst_data()
    {
        QTest::addColumn<bool>("finishedFirst");
        QTest::newRow("pending request") << false;
        QTest::newRow("finished request") << true;
    }

    // The call does nothing and reports nothing; waiting watchers go with
    // the engine instead of waiting for an end that can call no one.
    void engineDestroyedFirst()
    {
        QFETCH(bool, finishedFirst);
        // Kept on the heap so its engine can be destroyed partway through the test while the
        // request lives on.
        auto bridge = std::make_unique<Bridge>();
        const Request request = Request::create();
        if (finishedFirst)
            request.data()->setResult(SimpleRequestResult());
        bridge->request->onFinished(QVariant::fromValue(request), bridge->func);
        bridge->request->onCanceled(QVariant::fromValue(request), bridge->func);
        // Destroying the engine leaves both watchers with no engine to call into.
        bridge->engine.reset();

        // Only a pending request is checked here: its watchers must go as soon as the engine does.
        if (!finishedFirst)
            QTRY_COMPARE(otherHolders(request), 0L);
        // Ending the request after the engine is gone must call nothing and leave no holder
        // behind.
        request.data()->cancel();
        QTRY_COMPARE(otherHolders(request), 0L);
    }

    void registeringATypeTwiceKeepsTheFirstWrapper()
    {
        const int type = qMetaTypeId<Request>();
        // An empty Request handle is enough to find the wrapper, since the wrapper is looked up by
        // the variant's type.
        auto* first = qml::getWrapper(QVariant::fromValue(Request()));
        QVERIFY(first);
        auto second = std::make_unique<qml::VariantWrapper<SimpleRequestResult>>();
        QTest::ignoreMessage(QtWarningMsg,
                             "\"QmlRequest::registerType:It is already registered:tovra::Request\"");
        // Registers a second wrapper for the Request type. The expected warning is declared first
        // so that it does not count against the test.
        QmlRequest::registerType(type, second.get());
        QCOMPARE(qml::getWrapper(QVariant::fromValue(Request())), first);
    }

    // Without an engine there is no factory to make Promises with.
    void promiseWithoutEngineIsUndefined()
    {
        QmlRequest bridge;
        QTest::ignoreMessage(QtWarningMsg, "Can't create a promise - Qt too old ?");
        // A default QJSValue is passed as the argument, and the result must be undefined.
        QVERIFY(bridge.promise(QJSValue()).isUndefined());
    }

    void requestIsASecondNameOfTheHandleType()
    {
        // Looking up "Request" by name gives the same id as the handle type, which makes it a
        // second name for that type.
        QCOMPARE(QMetaType::type("Request"), qMetaTypeId<Request>());
        QVERIFY(QMetaType::type("tovra::CompilationError") != QMetaType::UnknownType);
        QVERIFY(QMetaType::type("tovra::SetBreakpointRequestResult") != QMetaType::UnknownType);
        QVERIFY(QMetaType::type("tovra::VelkorVMDescriptionRequestResult") != QMetaType::UnknownType);
    }
};

QTEST_MAIN(RequestBridgeTest)

#include "RequestBridgeTest.moc"
