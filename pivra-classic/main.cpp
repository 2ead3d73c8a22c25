/*
 * Starts the editor. Settings that must come before the application object are made first, then
 * the application is created and the command line is read for a robot id and a device-manager
 * address. When an address is given, a reconnector keeps the client connected to it. The window
 * gets the client and the robot. The application's URL-open requests go to the window (robot) and
 * the client (endpoint) before the event loop runs.
 */
#include "AboutCatalogues.h"
#include "DebugOutput.h"
#include "EditorAutomation.h"
#include "EditorCommandLine.h"
#include "EditorTranslations.h"
#include "EndpointReconnector.h"
#include "FileSizeLimit.h"
#include "RovixDeviceManagerClient.h"
#include "RovixPivraApplication.h"
#include "TovraApplication.h"

#include <QCursor>

#include <memory>

int main(int argc, char** argv)
{
    tovra::quietDebugOutput();
    // A save past the user's file-size limit fails with its reason and keeps
    // the edits.
    rovix::file_size_limit::failWritesPastTheLimit();
    // The editor's catalogues are installed further down and can reach the About dialog's
    // catalogues only after this registration.
    registerAboutCatalogues();
    Q_INIT_RESOURCE(velkorstudio);
    // This attribute only takes effect when set before the application object is constructed.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);

    tovra::TovraApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Velkor community"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("velkor-robotics.org"));
    QCoreApplication::setApplicationName(QStringLiteral("Rovix Pivra"));

    Velkor::EditorCommandLine commandLine;
    commandLine.parser().process(app);
    const QUuid robot = commandLine.uuid();

    Velkor::installEditorCatalogues(app);

    tovra::RovixDeviceManagerClient client;
    // The device manager given by address is connected to again whenever
    // the connection drops (the launcher restarts a crashed one).
    std::unique_ptr<Velkor::EndpointReconnector> reconnector;
    const QUrl endpoint = commandLine.endpoint();
    if (!endpoint.isEmpty()) {
        // Owned by main so that it lasts until the event loop returns; without an address there is
        // no reconnector.
        reconnector =
            std::make_unique<Velkor::EndpointReconnector>(&client, endpoint, commandLine.password());
        reconnector->start();
    }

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
