// Runs the QML tests of the tools panel, the pairing wizard, the remote
// connection dialog and the firmware update against device-manager
// simulators on loopback. The launcher's QML comes from its resources.
#include "AddressServiceStub.h"
#include "FakeZeroConfBackend.h"
#include "Launcher.h"
#include "LogCapture.h"
#include "QmlTypes.h"
#include "QmlWarningGuard.h"
#include "RecordingProgramLauncher.h"
#include "RovixDeviceManagerClient.h"
#include "RovixDevicesModel.h"
#include "SilentServer.h"
#include "SimulatorFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QtQuickTest>
#include <memory>

// What the tests read beyond the dialogs: the warnings of Qt's log (QML's
// included), what a message box shows of a text, and the addresses handed
// to the system's browser and file handlers, which are recorded instead of
// opened.
class ToolsProbe : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList opened READ opened NOTIFY openedChanged)
public:
    // The test runner installs its own message handler once the tests
    // start: the capture goes in front of it from then on.
    Q_INVOKABLE void startLog() { m_log = std::make_unique<LogCapture>(); }
    Q_INVOKABLE QStringList warnings() const { return m_log ? m_log->warnings() : QStringList(); }
    void stopLog() { m_log.reset(); }

    // What a message box shows of a text: rich text when it looks like it,
    // as Qt decides for a label in its automatic format.
    Q_INVOKABLE QString shownText(const QString& text) const
    {
        if (!Qt::mightBeRichText(text))
            return text;
        QTextDocument document;
        document.setHtml(text);
        return document.toPlainText();
    }

    // The message boxes on screen (QtQuick.Dialogs shows its message
    // dialogs as these in a widget application): each with its title, its
    // text and informative text as shown, and its detailed text.
    Q_INVOKABLE QVariantList shownMessageBoxes() const
    {
        QVariantList shown;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible())
                continue;
            shown << QVariantMap{{QStringLiteral("title"), box->windowTitle()},
                                 {QStringLiteral("text"), shownText(box->text())},
                                 {QStringLiteral("informativeText"), shownText(box->informativeText())},
                                 {QStringLiteral("detailedText"), box->detailedText()}};
        }
        return shown;
    }

    // Clicks, with the mouse, the button of that label in the message box
    // of that title on screen; false when there is none.
    Q_INVOKABLE bool clickMessageBoxButton(const QString& title, const QString& label)
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible() || box->windowTitle() != title)
                continue;
            for (QAbstractButton* button : box->buttons()) {
                if (button->text().remove(QLatin1Char('&')) == label) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    return true;
                }
            }
        }
        return false;
    }

    QStringList opened() const { return m_opened; }
    Q_INVOKABLE void clearOpened()
    {
        m_opened.clear();
        emit openedChanged();
    }

signals:
    void openedChanged();

public slots:
    void open(const QUrl& url)
    {
        m_opened << url.toString();
        emit openedChanged();
    }

private:
    std::unique_ptr<LogCapture> m_log;
    QStringList m_opened;
};

class Setup : public QObject
{
    Q_OBJECT
public:
    Setup()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
        // Only the simulators that a test starts are ever seen.
        FakeZeroConfBackend::install();
        // The search path holds no playground: only the launcher's folder may.
        qputenv("PATH", m_folder.path().toUtf8());
        tovra::register_qml_types();
    }

public slots:
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        m_guard.watch(engine);
        // The look-ups of the public addresses stay on this machine.
        m_addresses = std::make_unique<AddressServiceStub>();
        {
            QSettings settings(tovra::Launcher::kSettingsOrganisation, tovra::Launcher::kSettingsApplication);
            settings.setValue(tovra::Launcher::kPublicIpv4ServiceKey, m_addresses->url(false));
            settings.setValue(tovra::Launcher::kPublicIpv6ServiceKey, m_addresses->url(true));
        }
        m_client = std::make_unique<tovra::RovixDeviceManagerClient>();
        tovra::LauncherSetup setup;
        setup.programFolder = m_folder.path();
        setup.programs = std::make_unique<rovix::launching::RecordingProgramLauncher>();
        m_launcher = std::make_unique<tovra::Launcher>(m_client.get(), std::move(setup));
        m_devices = std::make_unique<tovra::RovixDevicesModel>(*m_client);
        m_simulators = std::make_unique<SimulatorFixture>(*m_client, m_folder.path());
        m_silent = std::make_unique<SilentServer>(*m_client);
        engine->rootContext()->setContextProperty(QStringLiteral("Utils"), m_launcher.get());
        engine->rootContext()->setContextProperty(QStringLiteral("client"), m_client.get());
        engine->rootContext()->setContextProperty(QStringLiteral("rovixs"), m_devices.get());
        engine->rootContext()->setContextProperty(QStringLiteral("simulators"), m_simulators.get());
        engine->rootContext()->setContextProperty(QStringLiteral("addressService"), m_addresses.get());
        engine->rootContext()->setContextProperty(QStringLiteral("silentServer"), m_silent.get());
        engine->rootContext()->setContextProperty(QStringLiteral("probe"), &m_probe);
        for (const char* scheme : kOpenedSchemes)
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_probe, "open");
        engine->rootContext()->setContextProperty(QStringLiteral("helpBaseUrl"),
                                                  QStringLiteral("file:///help"));
    }

    void cleanupTestCase()
    {
        for (const char* scheme : kOpenedSchemes)
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        m_probe.stopLog();
        m_simulators.reset();
        m_silent.reset();
        m_launcher.reset();
        m_devices.reset();
        m_client.reset();
    }

private:
    static constexpr const char* kOpenedSchemes[] = {"http", "https", "file"};

    QmlWarningGuard m_guard;
    ToolsProbe m_probe;
    QTemporaryDir m_config;
    QTemporaryDir m_folder;
    std::unique_ptr<AddressServiceStub> m_addresses;
    std::unique_ptr<tovra::RovixDeviceManagerClient> m_client;
    std::unique_ptr<tovra::RovixDevicesModel> m_devices;
    std::unique_ptr<tovra::Launcher> m_launcher;
    std::unique_ptr<SimulatorFixture> m_simulators;
    std::unique_ptr<SilentServer> m_silent;
};

int main(int argc, char** argv)
{
    // The launcher is a widget application, where the message dialogs of
    // its QML show as message boxes: the tests run in one too.
    QApplication app(argc, argv);
    Setup setup;
    return quick_test_main_with_setup(argc, argv, "launcher_tools", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "tools_test_main.moc"
