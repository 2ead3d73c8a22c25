/*
 * Implements the launcher's utilities object for QML. The two user settings are read in the
 * constructor, starting from the members' defaults, and written back together through
 * WholeSettings. Program and web-application lookups derive their search folders from the program
 * folder fixed at construction. Downloads are named from the URL's last path element only. Remote
 * connection requests are parented to this object until they finish, and then left to JavaScript.
 */
#include "Launcher.h"

#include "FileDialogDeleter.h"
#include "LauncherLogging.h"
#include "ProgramLauncher.h"
#include "RedirectPages.h"
#include "RovixDeviceManagerClient.h"
#include "UiLanguage.h"
#include "WholeSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QQmlApplicationEngine>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

namespace tovra {

namespace {

QString resourcePath(QString path)
{
    // Only the "qrc:/" form is rewritten, to the ":/" form that QFile opens; a plain file path
    // passes through unchanged.
    return path.replace(QLatin1String("qrc:/"), QLatin1String(":/"));
}

// The name a downloaded file is proposed under: its last path element,
// never a folder, never a path that leads elsewhere.
QString downloadName(const QUrl& url)
{
    // Any slash left after full decoding is cut off by QFileInfo, so "x/y.bin" becomes "y.bin" and
    // the name cannot point into another folder.
    QString name = QFileInfo(url.fileName(QUrl::FullyDecoded)).fileName();
    name.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f\\x7f]")));
    // These would name a folder rather than a file; the empty result leaves the dialog without a
    // proposed name.
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return name;
}

} // namespace

const QMap<QString, QString>& Launcher::webappFolders()
{
    // A function-local static is built once, on the first call, and shared by every Launcher.
    static const QMap<QString, QString> folders{
        {QStringLiteral("blockly"), QStringLiteral("rovix_blockly")},
        {QStringLiteral("scratch"), QStringLiteral("scratch")},
        {QStringLiteral("pivra3"), QStringLiteral("pivra3-rovix-suite")},
    };
    return folders;
}

Launcher::Launcher(RovixDeviceManagerClient* client, QObject* parent)
    : Launcher(client, LauncherSetup{}, parent)
{}

Launcher::Launcher(RovixDeviceManagerClient* client, LauncherSetup setup, QObject* parent)
    : QObject(parent), m_client(client),
      m_programFolder(setup.programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                    : QDir(setup.programFolder).absolutePath()),
      m_programs(setup.programs ? std::move(setup.programs) : rovix::launching::make_system_launcher()),
      m_redirectPages(new RedirectPages(this))
{
    // Registered under this exact name so that the pointer type can travel through queued signals
    // and QML calls.
    qRegisterMetaType<RemoteConnectionRequest*>("RemoteConnectionRequest*");
    if (m_client) {
        connect(m_client, &RovixDeviceManagerClient::zeroconfBrowserStatusChanged, this,
                &Launcher::zeroconfStatusChanged);
    }
    // Runs after the connection so that the first emission from setAllowRemoteConnections is seen
    // by this object's listeners; it only emits when the stored value differs from the default
    // true.
    readSettings();
}

Launcher::~Launcher()
{
    // The web-view windows go first: their pages still see this object as
    // "Utils" while they close.
    qDeleteAll(findChildren<QQmlApplicationEngine*>(QString(), Qt::FindDirectChildrenOnly));
}

void Launcher::setUseLocalBrowser(bool allow)
{
    m_useLocalBrowser = allow;
}

void Launcher::setAllowRemoteConnections(bool allow)
{
    if (allow == m_allowRemoteConnections)
        return;
    m_allowRemoteConnections = allow;
    emit remoteConnectionsAllowedChanged();
}

void Launcher::readSettings()
{
    QSettings settings(kSettingsOrganisation, kSettingsApplication);
    // The member's current value is the fallback, so a missing key keeps the default.
    m_useLocalBrowser = settings.value(kUseLocalBrowserKey, m_useLocalBrowser).toBool();
    setAllowRemoteConnections(settings.value(kAllowRemoteConnectionsKey, m_allowRemoteConnections).toBool());
    // The address services are only read; writeSettings never stores them, so a value put into the
    // settings file by hand survives.
    m_publicIpv4Service =
        settings.value(kPublicIpv4ServiceKey, QStringLiteral("https://api.ipify.org")).toUrl();
    m_publicIpv6Service =
        settings.value(kPublicIpv6ServiceKey, QStringLiteral("https://api6.ipify.org")).toUrl();
}

void Launcher::writeSettings()
{
    rovix::file_size_limit::WholeSettings settings{QSettings(kSettingsOrganisation, kSettingsApplication)};
    settings.setValue(kUseLocalBrowserKey, m_useLocalBrowser);
    settings.setValue(kAllowRemoteConnectionsKey, m_allowRemoteConnections);
    // The values written above are stored together by the commit.
    settings.commit();
}

QStringList Launcher::applicationsSearchPaths() const
{
    return {m_programFolder};
}

QStringList Launcher::webappsFolderSearchPaths() const
{
    // Example: the program folder /opt/t/bin gives /opt/t and /opt/t/Resources.
    return {QFileInfo(m_programFolder).absolutePath(),
            QDir(m_programFolder + QStringLiteral("/../Resources/")).absolutePath()};
}

QString Launcher::search_program(const QString& name) const
{
    qCDebug(lcLauncherUtils).noquote() << QStringLiteral("Searching for ") + name;
    // The launcher's own folder is tried first, then the system search path.
    QString path = QStandardPaths::findExecutable(name, applicationsSearchPaths());
    if (path.isEmpty()) {
        qCDebug(lcLauncherUtils).noquote() << "Not found, search in standard locations";
        path = QStandardPaths::findExecutable(name);
    }
    if (path.isEmpty()) {
        qCDebug(lcLauncherUtils).noquote() << name + QStringLiteral(" not found");
        return QString();
    }
    qCDebug(lcLauncherUtils).noquote() << name + QStringLiteral(" found: ") + path;
    return QFileInfo(path).absoluteFilePath();
}

QUrl Launcher::webapp_base_url(const QString& name) const
{
    const auto folder = webappFolders().constFind(name);
    // An unknown id returns an empty URL without touching the disk.
    if (folder == webappFolders().cend())
        return QUrl();
    for (const QString& searchPath : webappsFolderSearchPaths()) {
        const QFileInfo candidate(searchPath + QLatin1Char('/') + *folder);
        // The first search path holding an entry of that name wins, whether it is a file or a
        // folder.
        if (!candidate.exists())
            continue;
        const QString path = candidate.absoluteFilePath();
        const QUrl url = QUrl::fromLocalFile(path);
        qCDebug(lcLauncherUtils).noquote()
            << QStringLiteral("Web app %1 found in: %2 (%3)").arg(name, path, url.toString());
        return url;
    }
    qCDebug(lcLauncherUtils).noquote() << QStringLiteral("Web app %1 not found!").arg(name);
    return QUrl();
}

QString Launcher::uiLanguage() const
{
    return ui_language_code(get_ui_language());
}

QString Launcher::filenameForLocale(const QString& pattern) const
{
    return locale_file(pattern, get_ui_language());
}

QByteArray Launcher::readFileContent(const QString& path) const
{
    QFile file(resourcePath(path));
    // A missing or unreadable file gives an empty array, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QString Launcher::getDownloadPath(const QUrl& url) const
{
    const QString name = downloadName(url);
    const QString suffix = QFileInfo(name).suffix();
    FileDialogPointer dialog(new QFileDialog);
    dialog->setWindowTitle(tr("Save %1").arg(name));
    dialog->selectFile(name);
    dialog->setNameFilter(QStringLiteral("%1 (*.%1)").arg(suffix));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(suffix);
    // A cancelled dialog, or any selection that is not exactly one file, gives an empty string.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().size() != 1)
        return QString();
    return dialog->selectedFiles().constFirst();
}

bool Launcher::isZeroconfRunning() const
{
    // Without a client the browser counts as not running.
    return m_client && m_client->isZeroconfBrowserConnected();
}

RemoteConnectionRequest* Launcher::connectToServer(const QString& host, ushort port,
                                                   const QByteArray& password)
{
    // JavaScript owns the request, but the engine frees no object that has a
    // parent: the utilities object keeps it while it connects, so that a
    // dialog that kept no reference to it still hears how the attempt ends.
    auto* request = new RemoteConnectionRequest(m_client, host, port, password, this);
    // Clearing the parent is queued, so slots connected to done or error still run while the
    // request is parented; only after that can the engine free it.
    const auto release = [request] { request->setParent(nullptr); };
    connect(request, &RemoteConnectionRequest::done, request, release, Qt::QueuedConnection);
    connect(request, &RemoteConnectionRequest::error, request, release, Qt::QueuedConnection);
    QQmlEngine::setObjectOwnership(request, QQmlEngine::JavaScriptOwnership);
    return request;
}

} // namespace tovra
