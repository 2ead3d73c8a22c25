#include "VariantWrapperBase.h"

#include "RequestBridgeLogging.h"

namespace tovra::qml {

void VariantWrapperBase::reportScriptError(const QJSValue& outcome)
{
    if (!outcome.isError())
        return;
    qCWarning(lcRequestBridge) << QStringLiteral("%1:%2: %3: %4")
                                      .arg(outcome.property(QStringLiteral("fileName")).toString(),
                                           outcome.property(QStringLiteral("lineNumber")).toString(),
                                           outcome.property(QStringLiteral("name")).toString(),
                                           outcome.property(QStringLiteral("message")).toString());
}

void VariantWrapperBase::warnNotCallable(bool canceledOnly)
{
    if (canceledOnly)
        qCWarning(lcRequestBridge, "Request: isCanceled Callback is not callable");
    else
        qCWarning(lcRequestBridge, "Request: isFinished Callback is not callable");
}

void VariantWrapperBase::warnNotReady(const char* operation)
{
    qCWarning(lcRequestBridge, "BasicRequest.%s(): The result is not ready!", operation);
}

} // namespace tovra::qml
