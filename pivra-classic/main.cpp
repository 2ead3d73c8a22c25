#include "EditorAutomation.h"
#include "EditorCommandLine.h"
#include "EditorLogging.h"
#include "RovixDeviceManagerClient.h"
#include "RovixPivraApplication.h"
#include "TovraApplication.h"

#include <QCursor>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int qInitResources_velkorqtabout();
int qInitResources_velkorstudio();

namespace {

void installCatalogue(QApplication& app, const QString& prefix, const QString& folder)
{
    auto* translator = new QTranslator(&app);
    qCDebug(Velkor::lcEditor) << QLocale().name() << prefix << folder;
    if (translator->load(QLocale(), prefix, QString(), folder))
        app.installTranslator(translator);
    else
        qCDebug(Velkor::lcEditor) << "Didn't load translation" << prefix;
}

} // namespace

int main(int argc, char** argv)
{
    qInitResources_velkorqtabout();
    qInitResources_velkorstudio();
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);

    tovra::TovraApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Velkor community"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("velkor-robotics.org"));
    QCoreApplication::setApplicationName(QStringLiteral("Rovix Pivra"));

    Velkor::EditorCommandLine commandLine;
    commandLine.parser().process(app);
    const QUuid robot = commandLine.uuid();

    installCatalogue(app, QStringLiteral("velkorstudio_"), QStringLiteral(":/translations"));
    installCatalogue(app, QStringLiteral("compiler_"), QStringLiteral(":/translations"));
    installCatalogue(app, QStringLiteral("qtabout_"), QStringLiteral(":/"));
    installCatalogue(app, QStringLiteral("qtbase_"), QLibraryInfo::location(QLibraryInfo::TranslationsPath));

    tovra::RovixDeviceManagerClient client;
    const QUrl endpoint = commandLine.endpoint();
    if (!endpoint.isEmpty())
        client.connectToRemoteUrlEndpoint(endpoint, commandLine.password());

    Velkor::RovixPivraApplication window(&client, robot);
    QObject::connect(&app, &tovra::TovraApplication::deviceConnectionRequest, &window,
                     &Velkor::RovixPivraApplication::connectToDevice);
    QObject::connect(&app, &tovra::TovraApplication::endpointConnectionRequest, &client,
                     &tovra::RovixDeviceManagerClient::connectToRemoteUrlEndpoint);
    window.show();
    Velkor::EditorAutomation::fromEnvironment(&window);
    QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));

    return app.exec();
}
