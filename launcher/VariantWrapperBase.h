#pragma once

#include <QJSValue>
#include <QPointer>
#include <QQmlEngine>
#include <QVariant>

namespace tovra::qml {

// What QML can do with one kind of request handle that reaches it inside a
// QVariant: ask its state, read its outcome, and have a function called when
// it ends. One implementation per result type, looked up by the handle's
// metatype id.
class VariantWrapperBase
{
public:
    virtual ~VariantWrapperBase() = default;

    virtual QVariant result(const QVariant& request) = 0;
    virtual QVariant error(const QVariant& request) = 0;
    virtual bool isFinished(const QVariant& request) = 0;
    virtual bool isCanceled(const QVariant& request) = 0;
    virtual bool success(const QVariant& request) = 0;
    virtual void onFinished(QPointer<QQmlEngine> engine, const QVariant& request, const QJSValue& func,
                            QObject* owner) = 0;
    virtual void onCanceled(QPointer<QQmlEngine> engine, const QVariant& request, const QJSValue& func,
                            QObject* owner) = 0;

protected:
    // Writes the error that a JavaScript callback ended with as one warning.
    static void reportScriptError(const QJSValue& outcome);
    static void warnNotCallable(bool canceledOnly);
    static void warnNotReady(const char* operation);
};

} // namespace tovra::qml
