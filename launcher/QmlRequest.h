#pragma once

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariant>

namespace tovra::qml {

class VariantWrapperBase;

// The wrapper registered for the handle type that request holds, or null
// (with a warning) when no wrapper serves it.
VariantWrapperBase* getWrapper(const QVariant& request);

// The QML singleton "Request" of module "org.tovra" 1.0: lets QML look at a
// request handle it got from a robot or a dongle, and be called back or get
// a Promise when the request ends. Callbacks always come from the event
// loop, never from inside the slot that registers them.
class QmlRequest : public QObject
{
    Q_OBJECT
public:
    explicit QmlRequest(QObject* parent = nullptr);

    // Adds the wrapper for handles of metatype `type`; the registry owns it.
    // A type registered already keeps its first wrapper, and the caller
    // keeps the one passed in.
    static void registerType(int type, VariantWrapperBase* wrapper);

    // Serves this engine and builds the Promise factory inside it.
    void setEngine(QQmlEngine* engine);

public slots:
    bool isFinished(const QVariant& request);
    bool isCanceled(const QVariant& request);
    QVariant result(const QVariant& request);
    QVariant error(const QVariant& request);
    bool success(const QVariant& request);
    QJSValue promise(const QJSValue& request);
    void onFinished(const QVariant& request, const QJSValue& func, const QJSValue& owner);
    void onFinished(const QVariant& request, const QJSValue& func);
    void onCanceled(const QVariant& request, const QJSValue& func, const QJSValue& owner);
    void onCanceled(const QVariant& request, const QJSValue& func);

private:
    QPointer<QQmlEngine> m_engine;
    QJSValue m_promiseFactory;
};

} // namespace tovra::qml
