// Runs the QML tests of the web-view window on a local page. Links that the
// window hands to the system are recorded instead of opened.
#include "Launcher.h"
#include "LogCapture.h"
#include "QmlWarningGuard.h"
#include "RecordingProgramLauncher.h"
#include "RovixDeviceManagerClient.h"

#include <QDesktopServices>
#include <QLoggingCategory>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSettings>
#include <QTemporaryDir>
#include <QtQuickTest>
#include <QtWebEngine>
#include <memory>

// Stands in for the system's browser and file handlers.
class OpenedUrls : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList urls READ urls NOTIFY urlsChanged)
public:
    QStringList urls() const { return m_urls; }
    Q_INVOKABLE void clear()
    {
        m_urls.clear();
        // The notify signal lets QML bindings on urls see the cleared list.
        emit urlsChanged();
    }

signals:
    void urlsChanged();

public slots:
    // Called by QDesktopServices through the handlers registered in qmlEngineAvailable, in place
    // of handing the URL to the system. Each URL is kept as text, in order.
    void open(const QUrl& url)
    {
        m_urls.append(url.toString());
        emit urlsChanged();
    }

private:
    QStringList m_urls;
};

// Qt's log with every debug line on (the scene graph's included), and how
// Qt reads the file URLs that the window builds.
class WebViewProbe : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void startLog()
    {
        m_log = std::make_unique<LogCapture>();
        // Turns on debug output of every logging category until stopLog.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    }
    Q_INVOKABLE QStringList stopLog()
    {
        // An empty rule set puts the filters back to Qt's defaults before the captured lines are
        // returned.
        QLoggingCategory::setFilterRules(QString());
        const QStringList texts = m_log ? m_log->texts() : QStringList();
        m_log.reset();
        return texts;
    }
    // Empty for a URL that is not a local file.
    Q_INVOKABLE QString localFileOf(const QUrl& url) const { return url.toLocalFile(); }
    // Fully decoded, so a "%20" in the name comes back as a space.
    Q_INVOKABLE QString fileNameOf(const QUrl& url) const { return url.fileName(QUrl::FullyDecoded); }

private:
    std::unique_ptr<LogCapture> m_log;
};

class Setup : public QObject
{
    Q_OBJECT
public:
    // Runs before the test runner creates the application, which both the shared OpenGL contexts
    // attribute and the web engine's initialisation need.
    Setup()
    {
        // Native-format user settings are written to the temporary folder, not the user's real
        // configuration.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        QtWebEngine::initialize();
    }

public slots:
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        m_guard.watch(engine);
        m_opened = std::make_unique<OpenedUrls>();
        for (const char* scheme : {"http", "https", "file", "ftp"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), m_opened.get(), "open");
        m_client = std::make_unique<tovra::RovixDeviceManagerClient>();
        tovra::LauncherSetup setup;
        setup.programFolder = m_config.path();
        setup.programs = std::make_unique<rovix::launching::RecordingProgramLauncher>();
        m_launcher = std::make_unique<tovra::Launcher>(m_client.get(), std::move(setup));
        engine->rootContext()->setContextProperty(QStringLiteral("Utils"), m_launcher.get());
        engine->rootContext()->setContextProperty(QStringLiteral("openedUrls"), m_opened.get());
        engine->rootContext()->setContextProperty(QStringLiteral("probe"), &m_probe);
        engine->rootContext()->setContextProperty(
            QStringLiteral("untitledPage"),
            QUrl::fromLocalFile(QStringLiteral(QUICK_TEST_SOURCE_DIR "/untitled.html")));
        engine->rootContext()->setContextProperty(
            QStringLiteral("appUrl"),
            QUrl::fromLocalFile(QStringLiteral(QUICK_TEST_SOURCE_DIR "/page.html")));
    }

    void cleanupTestCase()
    {
        m_probe.stopLog();
        for (const char* scheme : {"http", "https", "file", "ftp"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        // The launcher is destroyed before the client it was given a pointer to.
        m_launcher.reset();
        m_client.reset();
        m_opened.reset();
    }

private:
    QmlWarningGuard m_guard;
    WebViewProbe m_probe;
    // The temporary folder, and the settings in it, are removed when Setup is destroyed.
    QTemporaryDir m_config;
    std::unique_ptr<OpenedUrls> m_opened;
    std::unique_ptr<tovra::RovixDeviceManagerClient> m_client;
    std::unique_ptr<tovra::Launcher> m_launcher;
};

QUICK_TEST_MAIN_WITH_SETUP(launcher_webview, Setup)

#include "webview_test_main.moc"
