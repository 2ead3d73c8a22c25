// Makes the "Request" singleton and its wrappers available while the
// application object is being built, so the program's entry has nothing to
// call.
#include "CompilationError.h"
#include "QmlRequest.h"
#include "Requests.h"
#include "VariantWrapper.h"
#include "WrapperRegistry.h"

#include <QCoreApplication>
#include <QQmlEngine>

namespace tovra::qml {

namespace {

QObject* provideRequest(QQmlEngine* engine, QJSEngine*)
{
    auto* request = new QmlRequest;
    request->setEngine(engine);
    return request;
}

template <typename T> void registerWrapper()
{
    QmlRequest::registerType(qRegisterMetaType<BasicRequest<T>>(), new VariantWrapper<T>());
}

void registerRequestBridge()
{
    // The wrappers go with the application object.
    auto* lifetime = new QObject(QCoreApplication::instance());
    QObject::connect(lifetime, &QObject::destroyed, [] { wrapperRegistry().clear(); });

    qmlRegisterSingletonType<QmlRequest>("org.tovra", 1, 0, "Request", provideRequest);

    registerWrapper<SimpleRequestResult>();
    registerWrapper<CompilationResult>();
    registerWrapper<Rovix2WirelessDonglePairingResult>();

    qRegisterMetaType<Request>("Request");
    qRegisterMetaType<CompilationError>("tovra::CompilationError");
    qRegisterMetaType<SetBreakpointRequestResult>("tovra::SetBreakpointRequestResult");
    qRegisterMetaType<VelkorVMDescriptionRequestResult>("tovra::VelkorVMDescriptionRequestResult");
}

} // namespace

} // namespace tovra::qml

static void registerRovixRequestBridge()
{
    tovra::qml::registerRequestBridge();
}
Q_COREAPP_STARTUP_FUNCTION(registerRovixRequestBridge)
