#pragma once

#include "Requests.h"
#include "VariantWrapperBase.h"

#include <QTimer>

namespace tovra::qml {

// The QML side of request handles whose result is a T. Every operation works
// on its own copy of the handle, which keeps the request's state alive for
// as long as the operation (or a callback it scheduled) needs it.
template <typename T> class VariantWrapper : public VariantWrapperBase
{
public:
    using Handle = BasicRequest<T>;

    QVariant result(const QVariant& request) override
    {
        const Handle handle = handleOf(request);
        if (!handle.isFinished() || !handle.success()) {
            warnNotReady("result");
            return {};
        }
        return QVariant::fromValue(handle.result());
    }

    QVariant error(const QVariant& request) override
    {
        const Handle handle = handleOf(request);
        if (!handle.isFinished()) {
            warnNotReady("error");
            return {};
        }
        return QVariant::fromValue(handle.error());
    }

    bool isFinished(const QVariant& request) override { return handleOf(request).isFinished(); }
    bool isCanceled(const QVariant& request) override { return handleOf(request).isCanceled(); }

    bool success(const QVariant& request) override
    {
        const Handle handle = handleOf(request);
        if (!handle.isFinished()) {
            warnNotReady("success");
            return false;
        }
        return handle.success();
    }

    void onFinished(QPointer<QQmlEngine> engine, const QVariant& request, const QJSValue& func,
                    QObject* owner) override
    {
        callWhenEnded(false, std::move(engine), request, func, owner);
    }

    void onCanceled(QPointer<QQmlEngine> engine, const QVariant& request, const QJSValue& func,
                    QObject* owner) override
    {
        callWhenEnded(true, std::move(engine), request, func, owner);
    }

private:
    static Handle handleOf(const QVariant& request) { return request.value<Handle>(); }

    // Calls func from the event loop once the request has finished (or, with
    // canceledOnly, once it has been canceled); never from inside this call.
    static void callWhenEnded(bool canceledOnly, QPointer<QQmlEngine> engine, const QVariant& request,
                              const QJSValue& func, QObject* owner)
    {
        const QPointer<QObject> ownerGuard(owner);
        const bool hasOwner = owner != nullptr;
        if (!func.isCallable()) {
            warnNotCallable(canceledOnly);
            return;
        }
        const Handle handle = handleOf(request);
        auto call = [engine, func, handle, canceledOnly] { callNow(engine, func, handle, canceledOnly); };

        if (canceledOnly ? handle.isCanceled() : handle.isFinished()) {
            QTimer::singleShot(0, [call, ownerGuard, hasOwner] {
                if (hasOwner && !ownerGuard)
                    return;
                call();
            });
            return;
        }

        auto* watcher = new BasicRequestWatcher<T>(handle);
        const QPointer<QObject> watcherGuard(watcher);
        const auto awaited =
            canceledOnly ? &detail::RequestWatcherBase::canceled : &detail::RequestWatcherBase::finished;
        QObject::connect(watcher, awaited, watcher, [call, watcherGuard] {
            call();
            if (watcherGuard)
                watcherGuard->deleteLater();
        });
        if (canceledOnly) {
            // A request that ends without being canceled will never call
            // back: let its watcher go rather than keep it for good.
            QObject::connect(watcher, &detail::RequestWatcherBase::finished, watcher, [watcher] {
                if (!watcher->isCanceled())
                    watcher->deleteLater();
            });
        }
        // Without its engine no call can happen any more.
        if (engine)
            QObject::connect(engine, &QObject::destroyed, watcher, &QObject::deleteLater);
        watcher->setParent(owner);
    }

    // func is only copied while its engine exists: a copy made after the
    // engine is gone would reach into freed memory.
    static void callNow(const QPointer<QQmlEngine>& engine, const QJSValue& func, const Handle& handle,
                        bool canceledOnly)
    {
        if (!engine)
            return;
        QJSValue function = func;
        QJSValueList arguments;
        if (!canceledOnly)
            arguments << QJSValue(handle.success());
        arguments << valueArgument(*engine, handle);
        reportScriptError(function.call(arguments));
    }

    static QJSValue valueArgument(QQmlEngine& engine, const Handle& handle)
    {
        if (!handle.isFinished())
            return QJSValue();
        if (handle.success())
            return engine.toScriptValue(handle.result());
        return engine.toScriptValue(handle.error());
    }
};

} // namespace tovra::qml
