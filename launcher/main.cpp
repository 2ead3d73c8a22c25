#include "DebugOutput.h"
#include "DesktopUrlHandler.h"
#include "FileSizeLimit.h"
#include "Launcher.h"
#include "LauncherWindow.h"
#include "LinkNotOpenedMessage.h"
#include "LocalDeviceManagerConnection.h"
#include "LocalSocketSingleInstance.h"
#include "QmlDiskCacheOff.h"
#include "QmlTypes.h"
#include "RDMSupervisor.h"
#include "RovixDeviceManagerClient.h"
#include "RovixDevicesModel.h"
#include "SceneGraphChoice.h"
#include "ShutdownHandler.h"
#include "TerminationSignals.h"
#include "Translations.h"
#include "UiLanguage.h"
#include "VelkorVersion.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QIcon>
#include <QQmlContext>
#include <QQmlEngine>
#include <QScreen>
#include <QUrl>

namespace {

constexpr int kActivationTimeoutMs = 5000;
// How long a start waits for a running launcher to answer or to be gone
// (one that is ending answers no more, and gives its place up a moment
// later, once its device manager has stopped).
constexpr std::chrono::milliseconds kClaimPatience{10000};
// A launcher that holds the place but does not answer is left alone.
constexpr int kExitOtherNotAnswering = 1;
const QString kActivateMessage = QStringLiteral("ACTIVATE");
const QString kInstanceName = QStringLiteral("rovix-launcher");
// Beside the single-instance socket, in the user's private folder.
const QString kDeviceManagerRecordName = QStringLiteral("rovix-launcher-device-manager");
constexpr QSize kMinimumSize(1024, 640);
// Room for four robot cards beside the description, and still within a
// 1280 x 800 screen once a desktop's panels and title bar are counted.
constexpr QSize kDefaultSize(1200, 740);

void loadFonts()
{
    const QDir fonts(QStringLiteral(":/fonts"));
    for (const QString& name : fonts.entryList(QDir::Files, QDir::NoSort))
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/") + name);
}

// The default size where the screen has room for it, centred.
void placeOnScreen(QWidget& window)
{
    const QRect available = window.screen()->availableGeometry();
    QRect frame(QPoint(0, 0), kDefaultSize.boundedTo(available.size()).expandedTo(kMinimumSize));
    frame.moveCenter(available.center());
    window.setGeometry(frame);
}

void raise(QWidget& window)
{
    window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window.raise();
    window.activateWindow();
}

} // namespace

int main(int argc, char** argv)
{
    tovra::quietDebugOutput();
    // Its settings and the record of its device manager are written; past
    // the user's file-size limit that fails instead of ending the launcher.
    rovix::file_size_limit::failWritesPastTheLimit();
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    // The web engine shares OpenGL contexts with the window: the attribute
    // must be set before the application object exists, which then makes
    // the shared context. The engine itself (a large library, its own
    // start-up) is loaded only when a web view first opens.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);

    QApplication app(argc, argv);
    tovra::LocalSocketSingleInstance instance(kInstanceName);
    const tovra::SingleInstance::Claim claim =
        instance.claim(kActivateMessage, kActivationTimeoutMs, kClaimPatience);
    if (claim == tovra::SingleInstance::Claim::HandedOver) {
        qWarning("Already launched, exiting");
        return 0;
    }
    // A second launcher beside a busy one would fight it over the device
    // manager and its port; the busy one comes back by itself.
    if (claim == tovra::SingleInstance::Claim::HolderSilent) {
        qCritical("Another launcher is running but does not answer; not starting a second one. "
                  "Start again once it answers, or end it first.");
        return kExitOtherNotAnswering;
    }
    // From here on these signals end the launcher as closing its window
    // does.
    tovra::TerminationSignals terminationSignals;
    // The pages that the screens link to open through our own launcher.
    rovix::launching::DesktopUrlHandler desktopUrls(rovix::launching::make_system_launcher());
    QObject::connect(&desktopUrls, &rovix::launching::DesktopUrlHandler::notOpened,
                     &tovra::showLinkNotOpened);

    QApplication::setQuitOnLastWindowClosed(false);
    tovra::chooseSceneGraphBackend();
    tovra::register_qml_types();
    loadFonts();

    tovra::RovixDeviceManagerClient client;
    tovra::Launcher utils(&client);
    tovra::RDMSupervisor supervisor(utils);
    // The record is the single instance's: only the launcher that holds the
    // place may read it, act on it or write it.
    if (claim == tovra::SingleInstance::Claim::Claimed)
        supervisor.rememberDeviceManagerIn(
            QFileInfo(instance.socketPath()).dir().filePath(kDeviceManagerRecordName));
    tovra::LocalDeviceManagerConnection localConnection(supervisor, client);
    supervisor.startLocalRDM();

    tovra::RovixDevicesModel devices(client);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/rovix-launcher.ico")));

    tovra::installLauncherCatalogues();

    QApplication::setApplicationName(QObject::tr("Rovix Suite"));
    QApplication::setApplicationVersion(QStringLiteral("%1-%2").arg(QString::fromLatin1(VELKOR_VERSION),
                                                                    QString::fromLatin1(VELKOR_REVISION)));

    tovra::LauncherWindow window;
    window.rootContext()->setContextProperty(QStringLiteral("Utils"), &utils);
    window.rootContext()->setContextProperty(QStringLiteral("rovixs"), &devices);
    window.rootContext()->setContextProperty(QStringLiteral("client"), &client);
    window.rootContext()->setContextProperty(
        QStringLiteral("helpBaseUrl"),
        tovra::help_base_url(QCoreApplication::applicationDirPath(), tovra::get_ui_language()));
    {
        const tovra::QmlDiskCacheOff noQmlDiskCache;
        window.setSource(QUrl(QStringLiteral("qrc:/qml/main.qml")));
    }
    window.setResizeMode(QQuickWidget::SizeRootObjectToView);
    window.setAttribute(Qt::WA_AcceptTouchEvents);
    window.setMinimumSize(kMinimumSize);
    placeOnScreen(window);
    window.showNormal();

    tovra::ShutdownHandler shutdown(supervisor, utils);
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &shutdown,
                     &tovra::ShutdownHandler::onLastWindowClosed);
    QObject::connect(&terminationSignals, &tovra::TerminationSignals::received, &shutdown,
                     &tovra::ShutdownHandler::endLauncher);
    // A start from now on must not be sent away by a launcher that is about
    // to go: it waits for the place instead.
    QObject::connect(&shutdown, &tovra::ShutdownHandler::ending, &instance,
                     &tovra::SingleInstance::stopAnswering);
    QObject::connect(&instance, &tovra::SingleInstance::messageReceived, &window,
                     [&window] { raise(window); });

    return QApplication::exec();
}
