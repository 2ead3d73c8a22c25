// Runs the QML tests of the tools panel, the pairing wizard, the remote
// connection dialog and the firmware update against device-manager
// simulators on loopback. The launcher's QML comes from its resources.
#include "AddressServiceStub.h"
#include "FakeZeroConfBackend.h"
#include "Launcher.h"
#include "QmlTypes.h"
#include "RecordingProgramLauncher.h"
#include "RovixDeviceManagerClient.h"
#include "RovixDevicesModel.h"
#include "SimulatorFixture.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QSettings>
#include <QTemporaryDir>
#include <QtQuickTest>
#include <memory>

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
        engine->rootContext()->setContextProperty(QStringLiteral("Utils"), m_launcher.get());
        engine->rootContext()->setContextProperty(QStringLiteral("client"), m_client.get());
        engine->rootContext()->setContextProperty(QStringLiteral("rovixs"), m_devices.get());
        engine->rootContext()->setContextProperty(QStringLiteral("simulators"), m_simulators.get());
        engine->rootContext()->setContextProperty(QStringLiteral("addressService"), m_addresses.get());
        engine->rootContext()->setContextProperty(QStringLiteral("helpBaseUrl"),
                                                  QStringLiteral("file:///help"));
    }

    void cleanupTestCase()
    {
        m_simulators.reset();
        m_launcher.reset();
        m_devices.reset();
        m_client.reset();
    }

private:
    QTemporaryDir m_config;
    QTemporaryDir m_folder;
    std::unique_ptr<AddressServiceStub> m_addresses;
    std::unique_ptr<tovra::RovixDeviceManagerClient> m_client;
    std::unique_ptr<tovra::RovixDevicesModel> m_devices;
    std::unique_ptr<tovra::Launcher> m_launcher;
    std::unique_ptr<SimulatorFixture> m_simulators;
};

QUICK_TEST_MAIN_WITH_SETUP(launcher_tools, Setup)

#include "tools_test_main.moc"
