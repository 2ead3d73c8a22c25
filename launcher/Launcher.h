#pragma once

#include "ProgramLauncher.h"
#include "RemoteConnectionRequest.h"

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <memory>

namespace tovra {

class RedirectPages;
class RovixDeviceManagerClient;

// Where the utilities object finds the programs and web applications it
// opens, and what starts them.
struct LauncherSetup
{
    // The launcher's own folder (the install tree's bin); empty: the folder
    // of the running executable.
    QString programFolder;
    // Null: the system's launcher.
    std::unique_ptr<rovix::launching::ProgramLauncher> programs;
};

// The launcher's utilities object, published to its QML as "Utils": the
// two settings, what the platform offers, where programs and web
// applications are, locale-dependent files, and starting the programming
// environments.
class Launcher : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isZeroconfRunning READ isZeroconfRunning NOTIFY zeroconfStatusChanged)
    Q_PROPERTY(bool isPlaygroundAvailable READ isPlaygroundAvailable CONSTANT)
    // Read afresh each time; the system's language does not change under a
    // running program.
    Q_PROPERTY(QString uiLanguage READ uiLanguage)

public:
    explicit Launcher(RovixDeviceManagerClient* client, QObject* parent = nullptr);
    Launcher(RovixDeviceManagerClient* client, LauncherSetup setup, QObject* parent = nullptr);
    ~Launcher() override;

    static inline const QString kSettingsOrganisation = QStringLiteral("RovixSuite");
    static inline const QString kSettingsApplication = QStringLiteral("Tovra");
    static inline const QString kUseLocalBrowserKey = QStringLiteral("mainwindowuseLocalBrowser3");
    static inline const QString kAllowRemoteConnectionsKey = QStringLiteral("allowRemoteConnections");
    // The services that tell this computer its public addresses, as plain
    // text; asked only when the user wants to see them.
    static inline const QString kPublicIpv4ServiceKey = QStringLiteral("publicIpv4Service");
    static inline const QString kPublicIpv6ServiceKey = QStringLiteral("publicIpv6Service");

signals:
    void zeroconfStatusChanged() const;
    void remoteConnectionsAllowedChanged() const;

public:
    Q_INVOKABLE bool platformIsOsX() const { return false; }
    Q_INVOKABLE bool platformIsIos() const { return false; }
    Q_INVOKABLE bool platformIsAndroid() const { return false; }
    Q_INVOKABLE bool platformIsLinux() const { return true; }
    Q_INVOKABLE bool platformHasSerialPorts() const { return true; }

    Q_INVOKABLE void setUseLocalBrowser(bool allow);
    Q_INVOKABLE bool getUseLocalBrowser() const { return m_useLocalBrowser; }
    Q_INVOKABLE void setAllowRemoteConnections(bool allow);
    Q_INVOKABLE bool getAllowRemoteConnections() const { return m_allowRemoteConnections; }
    Q_INVOKABLE QUrl publicAddressService(bool ipv6) const
    {
        return ipv6 ? m_publicIpv6Service : m_publicIpv4Service;
    }

    // True when the environment of that application id ("pivraClassic",
    // "studio", "thonny", "pivra3", "scratch", "blockly") is on disk.
    Q_INVOKABLE bool isApplicationInstalled(const QString& name) const;
    // Starts the program named like that bundle ("RovixPivraClassic" is the
    // program rovixpivraclassic) with one "--key value" option per entry;
    // the password goes through the environment. "Thonny" gets nothing.
    Q_INVOKABLE bool launchOsXBundle(const QString& name, const QVariantMap& args);
    // The executable `name` in the launcher's folder, else on the search
    // path; empty when it is nowhere. `name` may be a relative path.
    Q_INVOKABLE QString search_program(const QString& name) const;
    Q_INVOKABLE QUrl webapp_base_url(const QString& name) const;
    // Opens a web application's page (http, https, or a file of one of the
    // web-application folders) in a window of the launcher or, with the
    // setting on, in the system browser.
    Q_INVOKABLE bool openUrl(const QUrl& url);
    // Starts the program; a "--password" option goes to it through the
    // environment, never on its command line. Thonny takes no connection
    // data.
    Q_INVOKABLE bool launch_process(const QString& program, const QStringList& args = QStringList());
    Q_INVOKABLE QByteArray readFileContent(const QString& path) const;
    Q_INVOKABLE QString filenameForLocale(const QString& pattern) const;
    Q_INVOKABLE QString getDownloadPath(const QUrl& url) const;
    Q_INVOKABLE bool launchPlayground();
    // Unqualified: QML knows the type by the name "RemoteConnectionRequest*".
    Q_INVOKABLE RemoteConnectionRequest* connectToServer(const QString& host, ushort port,
                                                         const QByteArray& password);

    bool isZeroconfRunning() const;
    bool isPlaygroundAvailable() const;
    QString uiLanguage() const;

    RovixDeviceManagerClient* client() const { return m_client; }
    void readSettings();
    void writeSettings();
    QStringList applicationsSearchPaths() const;
    QStringList webappsFolderSearchPaths() const;

private:
    // Web-application ids and the names of the folders that hold them.
    static const QMap<QString, QString>& webappFolders();
    bool hasProgram(const QString& name) const;
    bool start(rovix::launching::ProgramStart start) const;
    // Starts the program `name` found by search_program(), with one
    // "--key value" option per entry; false when it is nowhere.
    bool startFound(const QString& name, const QVariantMap& options) const;
    bool openInSystemBrowser(const QUrl& url);
    bool openInWebView(const QUrl& url);
    // http and https pages, and files inside one of the web-application
    // folders.
    bool mayOpen(const QUrl& url) const;

    RovixDeviceManagerClient* m_client;
    bool m_useLocalBrowser = false;
    bool m_allowRemoteConnections = true;
    QUrl m_publicIpv4Service;
    QUrl m_publicIpv6Service;
    QString m_programFolder;
    std::unique_ptr<rovix::launching::ProgramLauncher> m_programs;
    RedirectPages* m_redirectPages;
};

} // namespace tovra
