// The utilities object's operations that start programming environments.

#include "LaunchArguments.h"
#include "Launcher.h"
#include "LauncherLogging.h"
#include "ProgramLauncher.h"
#include "RedirectPages.h"

#include <QFileInfo>
#include <QQmlApplicationEngine>
#include <QQmlContext>

namespace tovra {

namespace {

const QString kThonnyBundle = QStringLiteral("Thonny");
const QString kThonnyProgram = QStringLiteral("thonny");
const QString kPlaygroundProgram = QStringLiteral("velkorplayground");
const QUrl kWebViewDocument(QStringLiteral("qrc:/qml/webview.qml"));

// The programming environments that are programs, by application id.
const QMap<QString, QString>& applicationPrograms()
{
    // Built once on the first call and shared by every later call; the keys are application ids
    // and the values are program names that are looked up with search_program.
    static const QMap<QString, QString> programs{
        {QStringLiteral("pivraClassic"), QStringLiteral("rovixpivraclassic")},
        {QStringLiteral("studio"), QStringLiteral("velkorstudio")},
        {kThonnyProgram, kThonnyProgram},
    };
    return programs;
}

bool isInside(const QString& canonicalPath, const QString& folder)
{
    // canonicalFilePath resolves links and "..", and gives an empty path when the folder does not
    // exist, so a missing folder never contains a page.
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    // The added slash keeps a sibling folder with a longer name from matching: for the folder
    // "/w/app", "/w/app2/x.html" fails and "/w/app/x.html" passes. The folder itself also fails.
    return !canonicalFolder.isEmpty() && canonicalPath.startsWith(canonicalFolder + QLatin1Char('/'));
}

} // namespace

bool Launcher::hasProgram(const QString& name) const
{
    return !search_program(name).isEmpty();
}

bool Launcher::isApplicationInstalled(const QString& name) const
{
    // An id in the program map counts as installed only when its program is found. Any other id is
    // taken as a web application and counts when webapp_base_url gives a valid URL.
    const auto program = applicationPrograms().constFind(name);
    if (program != applicationPrograms().cend())
        return hasProgram(*program);
    return webapp_base_url(name).isValid();
}

bool Launcher::isPlaygroundAvailable() const
{
    return hasProgram(kPlaygroundProgram);
}

bool Launcher::start(rovix::launching::ProgramStart start) const
{
    // Thonny knows nothing of robots: connection data would only be taken
    // for files to open, and the password has no business there.
    if (QFileInfo(start.program).fileName() == kThonnyProgram) {
        // Both lists are emptied, so whatever the start carried, a password in its environment
        // included, is dropped for this program.
        start.arguments.clear();
        start.environment.clear();
    }
    qCDebug(lcLauncherUtils).noquote()
        << "Starting" << start.program << start.arguments.join(QLatin1Char(' '));
    // Returns only whether the detached start succeeded; the child is not watched afterwards.
    return m_programs->startDetached(start);
}

bool Launcher::launch_process(const QString& program, const QStringList& args)
{
    return start(start_without_password_option(program, args));
}

bool Launcher::launchOsXBundle(const QString& name, const QVariantMap& args)
{
    // The bundle name is matched case-sensitively. Any other bundle name is lowercased before the
    // search, so "Studio" is searched as "studio".
    if (name == kThonnyBundle)
        return startFound(kThonnyProgram, {});
    return startFound(name.toLower(), args);
}

bool Launcher::launchPlayground()
{
    return startFound(kPlaygroundProgram, {});
}

bool Launcher::startFound(const QString& name, const QVariantMap& options) const
{
    const QString program = search_program(name);
    // An empty result means the search found nothing. The start is then not tried and the failure
    // is logged.
    if (program.isEmpty()) {
        qCWarning(lcLauncherUtils).noquote() << "Unable to find the program" << name;
        return false;
    }
    return start(start_with_options(program, options));
}

bool Launcher::mayOpen(const QUrl& url) const
{
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return url.isValid() && !url.host().isEmpty();
    if (!url.isLocalFile())
        return false;
    // The page's path is made canonical before the folder check, so links and ".." cannot carry a
    // page out of a web application folder. A file that does not exist gives an empty path and is
    // refused.
    const QString page = QFileInfo(url.toLocalFile()).canonicalFilePath();
    if (page.isEmpty())
        return false;
    // Every pairing of a search path with a web application folder is tried, and the first folder
    // that contains the page accepts it.
    for (const QString& searchPath : webappsFolderSearchPaths()) {
        for (const QString& folder : webappFolders()) {
            if (isInside(page, searchPath + QLatin1Char('/') + folder))
                return true;
        }
    }
    return false;
}

bool Launcher::openUrl(const QUrl& url)
{
    qCDebug(lcLauncherUtils).noquote() << "openUrl" << loggable_url(url);
    if (!mayOpen(url)) {
        qCWarning(lcLauncherUtils).noquote()
            << "Refusing to open" << loggable_url(url) << ": not a page of a web application";
        return false;
    }
    return m_useLocalBrowser ? openInSystemBrowser(url) : openInWebView(url);
}

bool Launcher::openInSystemBrowser(const QUrl& url)
{
    // create returns the path of a local page made for the URL. An empty path means none was made,
    // and nothing is opened.
    const QString page = m_redirectPages->create(url);
    if (page.isEmpty())
        return false;
    return m_programs->openUrl(QUrl::fromLocalFile(page));
}

bool Launcher::openInWebView(const QUrl& url)
{
    // The engine is parented to the launcher, so it stays alive with its window unless loading
    // fails. Each call makes a new engine.
    auto* engine = new QQmlApplicationEngine(this);
    // The window's Qt.quit() when it closes must not end the launcher.
    disconnect(engine, &QQmlEngine::quit, nullptr, nullptr);
    disconnect(engine, &QQmlEngine::exit, nullptr, nullptr);
    // "Utils" gives the web view's QML this launcher, so that QML can call back into it.
    engine->rootContext()->setContextProperty(QStringLiteral("Utils"), this);
    engine->rootContext()->setContextProperty(QStringLiteral("appUrl"), QVariant::fromValue(url));
    engine->load(kWebViewDocument);
    // No root object means the document failed to load. The engine is deleted at once so that no
    // engine without a window is left behind.
    if (engine->rootObjects().isEmpty()) {
        qCWarning(lcLauncherUtils) << "The web view could not be created";
        delete engine;
        return false;
    }
    return true;
}

} // namespace tovra
