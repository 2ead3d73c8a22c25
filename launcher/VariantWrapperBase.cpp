/*
 * Holds the warnings that every request wrapper writes to the request logging category, so that no
 * result type's wrapper has to repeat them.
 */
#include "VariantWrapperBase.h"

#include "RequestBridgeLogging.h"

namespace tovra::qml {

void VariantWrapperBase::reportScriptError(const QJSValue& outcome)
{
    // Only a callback that threw is reported, as file, line, error name and message on one line,
    // for example main.qml:12: TypeError: x is undefined.
    if (!outcome.isError())
        return;
    qCWarning(lcLauncherRequest) << QStringLiteral("%1:%2: %3: %4")
                                        .arg(outcome.property(QStringLiteral("fileName")).toString(),
                                             outcome.property(QStringLiteral("lineNumber")).toString(),
                                             outcome.property(QStringLiteral("name")).toString(),
                                             outcome.property(QStringLiteral("message")).toString());
}

void VariantWrapperBase::warnNotCallable(bool canceledOnly)
{
    if (canceledOnly)
        qCWarning(lcLauncherRequest, "Request: isCanceled Callback is not callable");
    else
        qCWarning(lcLauncherRequest, "Request: isFinished Callback is not callable");
}

void VariantWrapperBase::warnNotReady(const char* operation)
{
    qCWarning(lcLauncherRequest, "BasicRequest.%s(): The result is not ready!", operation);
}

} // namespace tovra::qml
