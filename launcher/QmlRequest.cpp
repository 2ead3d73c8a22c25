/*
 * Lets QML work with request handles by passing every call to the wrapper registered for the
 * handle's metatype. For a type without a wrapper, getWrapper warns; the queries then give false
 * or an empty QVariant, and the callback slots do nothing. setEngine stores the engine that the
 * wrappers receive and compiles a small QML object whose create function wraps a request in a
 * JavaScript Promise. promise and the callback slots rely on it.
 */
#include "QmlRequest.h"

#include "RequestBridgeLogging.h"
#include "VariantWrapperBase.h"
#include "WrapperRegistry.h"

#include <QQmlComponent>
#include <QQmlContext>

namespace tovra::qml {

namespace {

// Builds, inside the engine, the object whose create(request) returns a
// Promise settled through Request.onFinished.
const char kPromiseFactorySource[] = "\nimport QtQuick 2.0\nimport org.tovra 1.0\nQtObject {\n"
                                     "    function create(request) {\n"
                                     "        var promise = new Promise(function(resolve, reject) {\n"
                                     "            Request.onFinished(request, function(res, value) {\n"
                                     "                if(res)\n"
                                     "                    resolve(value)\n"
                                     "                else reject(value)\n"
                                     "            });\n"
                                     "        });\n"
                                     "        return promise;\n"
                                     "    }\n"
                                     "}";

} // namespace

VariantWrapperBase* getWrapper(const QVariant& request)
{
    // userType is the metatype id, so a handle is served only by the wrapper registered for
    // exactly its type.
    if (VariantWrapperBase* wrapper = wrapperRegistry().find(request.userType()))
        return wrapper;
    qCWarning(lcLauncherRequest) << QStringLiteral("request: Can not handle input data type: %1")
                                        .arg(QString::fromLatin1(QMetaType::typeName(request.userType())));
    return nullptr;
}

QmlRequest::QmlRequest(QObject* parent) : QObject(parent) {}

void QmlRequest::registerType(int type, VariantWrapperBase* wrapper)
{
    // add gives false for a type already present; the wrapper passed in is then not stored.
    if (!wrapperRegistry().add(type, wrapper))
        qCWarning(lcLauncherRequest) << QStringLiteral("QmlRequest::registerType:It is already registered:%1")
                                            .arg(QString::fromLatin1(QMetaType::typeName(type)));
}

void QmlRequest::setEngine(QQmlEngine* engine)
{
    m_engine = engine;
    if (!m_engine)
        return;
    QQmlComponent component(m_engine);
    // Compiled from source with an empty URL. If creation fails, m_promiseFactory stays undefined,
    // and promise then warns and returns an undefined value.
    component.setData(QByteArray(kPromiseFactorySource), QUrl());
    // The factory has no parent, so newQObject gives it JavaScript ownership and the engine
    // manages its lifetime.
    if (QObject* factory = component.create(m_engine->rootContext()))
        m_promiseFactory = m_engine->newQObject(factory);
}

bool QmlRequest::isFinished(const QVariant& request)
{
    VariantWrapperBase* wrapper = getWrapper(request);
    return wrapper && wrapper->isFinished(request);
}

bool QmlRequest::isCanceled(const QVariant& request)
{
    VariantWrapperBase* wrapper = getWrapper(request);
    return wrapper && wrapper->isCanceled(request);
}

QVariant QmlRequest::result(const QVariant& request)
{
    VariantWrapperBase* wrapper = getWrapper(request);
    return wrapper ? wrapper->result(request) : QVariant();
}

QVariant QmlRequest::error(const QVariant& request)
{
    VariantWrapperBase* wrapper = getWrapper(request);
    return wrapper ? wrapper->error(request) : QVariant();
}

bool QmlRequest::success(const QVariant& request)
{
    VariantWrapperBase* wrapper = getWrapper(request);
    return wrapper && wrapper->success(request);
}

QJSValue QmlRequest::promise(const QJSValue& request)
{
    // With no factory, property gives undefined, the call fails, and the check below catches it.
    QJSValue create = m_promiseFactory.property(QStringLiteral("create"));
    const QJSValue promise = create.call({request});
    // A valid promise resolves with the value when onFinished reports success, and rejects with it
    // otherwise.
    if (promise.isError() || promise.isUndefined()) {
        qCWarning(lcLauncherRequest, "Can't create a promise - Qt too old ?");
        return QJSValue();
    }
    return promise;
}

void QmlRequest::onFinished(const QVariant& request, const QJSValue& func, const QJSValue& owner)
{
    // toQObject gives null when owner holds no QObject, as with the empty QJSValue the
    // two-argument overload passes.
    if (VariantWrapperBase* wrapper = getWrapper(request))
        wrapper->onFinished(m_engine, request, func, owner.toQObject());
}

void QmlRequest::onFinished(const QVariant& request, const QJSValue& func)
{
    // An empty owner becomes a null QObject for the wrapper, so the callback is tied to no owner.
    onFinished(request, func, QJSValue());
}

void QmlRequest::onCanceled(const QVariant& request, const QJSValue& func, const QJSValue& owner)
{
    if (VariantWrapperBase* wrapper = getWrapper(request))
        wrapper->onCanceled(m_engine, request, func, owner.toQObject());
}

void QmlRequest::onCanceled(const QVariant& request, const QJSValue& func)
{
    onCanceled(request, func, QJSValue());
}

} // namespace tovra::qml
