/*
 * Makes request handles of four kinds inside QVariants and ends them through their shared state.
 * stateOf unpacks whichever handle type the variant holds to its RequestDataBase; succeed, fail
 * and cancel then act on that state. An unknown kind or variant type stops the whole program
 * through qFatal. newOwner hands QML objects that the fixture owns.
 */
#include "RequestFixture.h"

#include <QQmlEngine>

using namespace tovra;

namespace {

// Tries the handle types one after the other. Any other variant, an int for instance, ends the run
// in qFatal.
detail::RequestDataBase* stateOf(const QVariant& request)
{
    const int type = request.userType();
    if (type == qMetaTypeId<Request>())
        return request.value<Request>().data().get();
    if (type == qMetaTypeId<CompilationRequest>())
        return request.value<CompilationRequest>().data().get();
    if (type == qMetaTypeId<Rovix2WirelessDonglePairingRequest>())
        return request.value<Rovix2WirelessDonglePairingRequest>().data().get();
    if (type == qMetaTypeId<BreakpointsRequest>())
        return request.value<BreakpointsRequest>().data().get();
    qFatal("not a request handle: %s", QMetaType::typeName(type));
}

} // namespace

QVariant RequestFixture::pending(const QString& kind) const
{
    if (kind == QLatin1String("simple"))
        return QVariant::fromValue(Request::create());
    if (kind == QLatin1String("compilation"))
        return QVariant::fromValue(CompilationRequest::create());
    if (kind == QLatin1String("pairing"))
        return QVariant::fromValue(Rovix2WirelessDonglePairingRequest::create());
    if (kind == QLatin1String("breakpoints"))
        return QVariant::fromValue(BreakpointsRequest::create());
    qFatal("unknown request kind %s", qPrintable(kind));
}

void RequestFixture::succeed(const QVariant& request) const
{
    detail::RequestDataBase* state = stateOf(request);
    // request_cast is tried with each result type in turn. A breakpoints request matches none of
    // them and ends in qFatal, so it can only be failed or canceled.
    if (auto* simple = detail::request_cast<SimpleRequestResult>(state))
        simple->setResult(SimpleRequestResult());
    else if (auto* compilation = detail::request_cast<CompilationResult>(state))
        compilation->setResult(CompilationResult::successful(10, 2, 100, 20));
    else if (auto* pairing = detail::request_cast<Rovix2WirelessDonglePairingResult>(state))
        pairing->setResult(Rovix2WirelessDonglePairingResult(0x1234, 2));
    else
        qFatal("cannot complete this request");
}

void RequestFixture::fail(const QVariant& request, int code) const
{
    // The code is cast to Error::E as given, with no check of its range.
    stateOf(request)->setError(Error(Error::E(code)));
}

void RequestFixture::cancel(const QVariant& request) const
{
    stateOf(request)->cancel();
}

QObject* RequestFixture::newOwner()
{
    // Its parent is the fixture, so an owner the test never deletes goes with the fixture.
    // CppOwnership keeps QML's garbage collector from deleting it first.
    auto* owner = new QObject(this);
    QQmlEngine::setObjectOwnership(owner, QQmlEngine::CppOwnership);
    return owner;
}
