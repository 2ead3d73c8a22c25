// Request state, handles, watchers and the blocking wait.
#include "Requests.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <QVariant>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace tovra;

namespace {

// Signals of one object in the order they came.
class SignalOrder
{
public:
    // The lambdas capture this with no context object, so no recorded signal may be emitted once
    // this object is gone. Object must itself declare finished and canceled.
    template <typename Object> void record(Object* object)
    {
        QObject::connect(object, &Object::finished, [this] { events << "finished"; });
        QObject::connect(object, &Object::canceled, [this] { events << "canceled"; });
    }
    QStringList events;
};

// Posted events are delivered first and then any others are processed, so queued watcher signals
// arrive before the next check.
void drainEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// A default Request has no shared state. It counts as finished and canceled, has no success,
// NoError and id 0.
TEST(Request, EmptyHandleIsEndedWithoutSuccess)
{
    const Request empty;
    EXPECT_TRUE(empty.isFinished());
    EXPECT_TRUE(empty.isCanceled());
    EXPECT_FALSE(empty.success());
    EXPECT_EQ(empty.error().error(), Error::NoError);
    EXPECT_EQ(empty.id(), 0u);
}

// Each case ends the request in one way through the original's data, then checks it through a
// copy. This holds only because copies share one state.
TEST(Request, EachWayOfEndingIsVisibleThroughEveryCopy)
{
    struct Case
    {
        const char* name;
        std::function<void(detail::RequestData<CompilationResult>&)> end;
        bool success;
        bool canceled;
        Error::E error;
        QStringList signalOrder;
    };
    // Canceling emits finished before canceled; a result or an error emits finished alone.
    const Case cases[] = {
        {"result",
         [](auto& d) { d.setResult(CompilationResult::successful(120, 3, 200, 10)); },
         true,
         false,
         Error::NoError,
         {"finished"}},
        {"error",
         [](auto& d) { d.setError(Error(Error::NodeBusy)); },
         false,
         false,
         Error::NodeBusy,
         {"finished"}},
        {"cancel", [](auto& d) { d.cancel(); }, false, true, Error::NoError, {"finished", "canceled"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CompilationRequest request = CompilationRequest::create();
        const CompilationRequest copy = request;
        EXPECT_FALSE(copy.isFinished());
        EXPECT_FALSE(copy.isCanceled());
        SignalOrder order;
        order.record(request.data().get());
        c.end(*request.data());
        EXPECT_EQ(order.events, c.signalOrder);
        EXPECT_TRUE(copy.isFinished());
        EXPECT_EQ(copy.success(), c.success);
        EXPECT_EQ(copy.isCanceled(), c.canceled);
        EXPECT_EQ(copy.error().error(), c.error);
        // result() on an ended request returns at once. It gives bytecode 120 after a result and a
        // default of 0 otherwise.
        EXPECT_EQ(copy.result().bytecode_size(), c.success ? 120u : 0u);
        EXPECT_EQ(copy.id(), request.id());
    }
}

// request_cast returns null whenever the stored tag differs from the tag of the requested result
// type. Each result type keeps a fixed tag.
TEST(Request, ResultTagsTellTheTypesApart)
{
    const Request simple = Request::create();
    const BreakpointsRequest breakpoints = BreakpointsRequest::create();
    detail::RequestDataBase* base = simple.data().get();
    EXPECT_NE(detail::request_cast<SimpleRequestResult>(base), nullptr);
    EXPECT_EQ(detail::request_cast<CompilationResult>(base), nullptr);
    EXPECT_EQ(detail::request_cast<SimpleRequestResult>(breakpoints.data().get()), nullptr);
    EXPECT_EQ(base->resultTypeTag(), 0x8543ec0du);
    EXPECT_EQ(breakpoints.data()->resultTypeTag(), 0xf2f36208u);
    EXPECT_EQ(CompilationRequest::create().data()->resultTypeTag(), 0x61513229u);
    EXPECT_EQ(VelkorVMDescriptionRequest::create().data()->resultTypeTag(), 0xdb0d6e14u);
    EXPECT_EQ(Rovix2WirelessDonglePairingRequest::create().data()->resultTypeTag(), 0x478fa12du);
}

// The result is set after wrapping and still seen after unwrapping, so the variant carries the
// shared state and not a snapshot.
TEST(Request, TravelsInsideAVariantSharingItsState)
{
    const Request request = Request::create();
    const QVariant wrapped = QVariant::fromValue(request);
    request.data()->setResult(SimpleRequestResult());
    const Request back = wrapped.value<Request>();
    EXPECT_EQ(back.id(), request.id());
    EXPECT_TRUE(back.success());
}

// The watcher relays through queued events: nothing arrives when the request is canceled, and both
// signals arrive, in order, once events are drained. The watcher is recorded as its base type
// because that class declares the signals.
TEST(RequestWatcher, RelaysInOrderOnlyFromTheEventLoop)
{
    const Request request = Request::create();
    RequestWatcher watcher(request);
    SignalOrder order;
    order.record(static_cast<detail::RequestWatcherBase*>(&watcher));
    request.data()->cancel();
    EXPECT_TRUE(order.events.isEmpty());
    drainEvents();
    EXPECT_EQ(order.events, (QStringList{"finished", "canceled"}));
    EXPECT_TRUE(watcher.isCanceled());
}

// setRequest must discard the first request's already queued end, ignore its later ending, and
// take on the second's id, relaying only the second's finished.
TEST(RequestWatcher, StopsRelayingTheRequestItWasMovedAwayFrom)
{
    const Request first = Request::create();
    const Request second = Request::create();
    RequestWatcher watcher(first);
    SignalOrder order;
    order.record(static_cast<detail::RequestWatcherBase*>(&watcher));

    // Ended before the move but not yet relayed: stale, must not arrive.
    first.data()->setResult(SimpleRequestResult());
    watcher.setRequest(second);
    drainEvents();
    EXPECT_TRUE(order.events.isEmpty());

    first.data()->cancel();
    drainEvents();
    EXPECT_TRUE(order.events.isEmpty());
    EXPECT_EQ(watcher.id(), second.id());

    second.data()->setError(Error(Error::UnknownNode));
    drainEvents();
    EXPECT_EQ(order.events, QStringList{"finished"});
}

// A default watcher counts as finished, and setting an empty request leaves it without data.
TEST(RequestWatcher, EmptyRequestRelaysNothing)
{
    RequestWatcher watcher;
    EXPECT_TRUE(watcher.isFinished());
    watcher.setRequest(Request());
    EXPECT_EQ(watcher.data(), nullptr);
}

// Reads the user plus system CPU time of the calling thread, in milliseconds, from getrusage with
// RUSAGE_THREAD. For example, 1 s plus 500000 µs of user time contributes 1500 ms.
double threadCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 + usage.ru_stime.tv_sec * 1e3 +
           usage.ru_stime.tv_usec / 1e3;
}

// result() blocks while running the event loop, which lets the timer end the request after 350 ms.
// Using under 150 ms of CPU in that time shows the wait sleeps between slices.
TEST(RequestWait, ReturnsWhenTheRequestEndsWithoutSpinning)
{
    const BreakpointsRequest request = BreakpointsRequest::create();
    // Ended from the event loop that the wait itself runs, well after
    // several wait slices.
    QTimer::singleShot(350, [data = request.data()] { data->setResult(SetBreakpointRequestResult({3, 9})); });
    const double cpuBefore = threadCpuMs();
    const SetBreakpointRequestResult result = request.result();
    const double cpuUsed = threadCpuMs() - cpuBefore;
    EXPECT_EQ(result.breakpoints(), (QVector<uint>{3, 9}));
    // A polling wait would burn the whole 350 ms.
    EXPECT_LT(cpuUsed, 150.0);
}

// A cancel during the wait makes result() return a default CompilationResult, whose success() is
// true and whose bytecode size is 0, while the request reports canceled.
TEST(RequestWait, CanceledDuringTheWaitGivesADefaultValue)
{
    const CompilationRequest request = CompilationRequest::create();
    QTimer::singleShot(20, [data = request.data()] { data->cancel(); });
    const CompilationResult result = request.result();
    EXPECT_TRUE(result.success());
    EXPECT_EQ(result.bytecode_size(), 0u);
    EXPECT_TRUE(request.isCanceled());
}

// The worker ends the request after 30 ms from another thread, and the blocking wait must wake for
// it. The worker is joined before deletion, because a running QThread must not be destroyed.
TEST(RequestWait, EndedFromAnotherThreadWakesTheWait)
{
    const Request request = Request::create();
    QThread* worker = QThread::create([data = request.data()] {
        QThread::msleep(30);
        data->setError(Error(Error::UnknownError));
    });
    worker->start();
    request.result();
    EXPECT_EQ(request.error().error(), Error::UnknownError);
    worker->wait();
    delete worker;
}

} // namespace
