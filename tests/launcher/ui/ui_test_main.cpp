// Runs the QML tests of the launcher's screens: the real QML, pictures,
// pages and catalogues of the program, the real utilities object over a
// temporary install tree, and a device-manager simulator in this process
// with one robot of each kind, reached over loopback on a free port.
#include "DeviceManagerSimulator.h"
#include "FakeZeroConfBackend.h"
#include "InstallTree.h"
#include "Launcher.h"
#include "LogCapture.h"
#include "QmlTypes.h"
#include "QmlWarningGuard.h"
#include "RecordingProgramLauncher.h"
#include "RovixDeviceManagerClient.h"
#include "RovixDevicesModel.h"
#include "Translations.h"

#include <QColor>
#include <QImage>
#include <QLocale>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTranslator>
#include <QtQuickTest>
#include <memory>

namespace {

// One robot of each kind the cards draw differently, with the
// capabilities and firmware that decide the context menu's entries.
const char* const kRobots[] = {
    "{6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70},type=usb,name=Blue Rovix,fw=12,fw-available=13",
    "{7e2f4b63-8d2c-4a6f-8b4e-3c9d5f6a7b81},type=simulated,name=Sim,caps=rename+stop,fw=15,fw-available=15",
    "{8f305c74-9e3d-4b70-9c5f-4dae6a7b8c92},type=dummy,name=Gadget,caps=none",
    "{9a516d85-af4e-4c81-8d60-5ebf7b8c9da3},type=wireless,name=Air,fw=12,fw-available=13",
};

} // namespace

// What the QML tests read beyond the screens: Qt's log (the simulator's
// lines included) and what the utilities object was asked to open.
class UiProbe : public QObject
{
    Q_OBJECT
public:
    // The test runner installs its own message handler once the tests
    // start: the capture goes in front of it from then on.
    Q_INVOKABLE void startLog()
    {
        m_log.reset();
        m_log = std::make_unique<LogCapture>();
    }
    Q_INVOKABLE QStringList log() const { return m_log ? m_log->texts() : QStringList(); }
    // Warnings and worse only.
    Q_INVOKABLE QStringList warnings() const { return m_log ? m_log->warnings() : QStringList(); }
    Q_INVOKABLE void clearLog()
    {
        if (m_log)
            m_log->clear();
    }
    void stopLog() { m_log.reset(); }

    // A mouse press and release that reach the window the way the
    // platform delivers a real mouse's (QtQuickTest's own are marked as
    // synthesised, like mouse events made from touch).
    Q_INVOKABLE void pressMouse(QQuickItem* item, qreal x, qreal y)
    {
        QTest::mousePress(item->window(), Qt::LeftButton, Qt::NoModifier, item->mapToScene({x, y}).toPoint());
    }
    Q_INVOKABLE void releaseMouse(QQuickItem* item, qreal x, qreal y)
    {
        QTest::mouseRelease(item->window(), Qt::LeftButton, Qt::NoModifier,
                            item->mapToScene({x, y}).toPoint());
    }

    // The colours of that part of a picture, row by row.
    Q_INVOKABLE QVariantList colours(const QImage& picture, const QRectF& part) const
    {
        QVariantList colours;
        const QRect pixels = part.toAlignedRect();
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            for (int x = pixels.left(); x <= pixels.right(); ++x)
                colours << QColor(picture.pixel(x, y));
        }
        return colours;
    }

    // The scene-graph backend that the environment asks for (empty for
    // Qt's default, OpenGL).
    Q_INVOKABLE QString sceneGraphBackendAsked() const { return qEnvironmentVariable("QT_QUICK_BACKEND"); }

    // Installs the launcher's catalogues as the program does for a user of
    // that locale ("C" included), in place of the previous ones; none for
    // an empty name. The locale is the default until the next call.
    Q_INVOKABLE void useCatalogues(const QString& localeName)
    {
        for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        QLocale::setDefault(m_locale);
        if (localeName.isEmpty())
            return;
        QLocale::setDefault(QLocale(localeName));
        tovra::installLauncherCatalogues();
    }

private:
    std::unique_ptr<LogCapture> m_log;
    const QLocale m_locale;
};

class Setup : public QObject
{
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        m_guard.watch(engine);
        tovra::register_qml_types();
        FakeZeroConfBackend::install();
        // The editor and Velkor Studio count as installed, so that their
        // screens show robots.
        m_tree.writeScript(QStringLiteral("bin/rovixpivraclassic"), "exit 0\n");
        m_tree.writeScript(QStringLiteral("bin/velkorstudio"), "exit 0\n");

        m_simulator = std::make_unique<tovra::sim::DeviceManagerSimulator>(
            tovra::sim::DeviceManagerSimulator::Options{});
        for (const char* text : kRobots) {
            tovra::sim::RobotDescription robot;
            QString error;
            if (!tovra::sim::parseRobotDescription(QString::fromUtf8(text), &robot, &error) ||
                !m_simulator->plugRobot(robot, &error))
                qFatal("robot not simulated: %s", qPrintable(error));
        }
        if (!m_simulator->listen(QHostAddress::LocalHost, 0))
            qFatal("simulator cannot listen");

        m_client = std::make_unique<tovra::RovixDeviceManagerClient>();
        tovra::LauncherSetup setup;
        setup.programFolder = m_tree.bin();
        setup.programs = std::make_unique<rovix::launching::RecordingProgramLauncher>();
        m_utils = std::make_unique<tovra::Launcher>(m_client.get(), std::move(setup));
        m_devices = std::make_unique<tovra::RovixDevicesModel>(*m_client);
        m_client->connectToRemoteEndpoint(QStringLiteral("127.0.0.1"), m_simulator->server().serverPort(),
                                          QByteArray());

        QQmlContext* context = engine->rootContext();
        context->setContextProperty(QStringLiteral("Utils"), m_utils.get());
        context->setContextProperty(QStringLiteral("rovixs"), m_devices.get());
        context->setContextProperty(QStringLiteral("client"), m_client.get());
        context->setContextProperty(QStringLiteral("probe"), &m_probe);
        context->setContextProperty(QStringLiteral("helpBaseUrl"), QStringLiteral("file:///opt/rovix/help"));
    }

    void cleanupTestCase()
    {
        m_probe.stopLog();
        m_devices.reset();
        m_utils.reset();
        m_client.reset();
        m_simulator.reset();
    }

private:
    QmlWarningGuard m_guard;
    UiProbe m_probe;
    InstallTree m_tree;
    std::unique_ptr<tovra::sim::DeviceManagerSimulator> m_simulator;
    std::unique_ptr<tovra::RovixDeviceManagerClient> m_client;
    std::unique_ptr<tovra::Launcher> m_utils;
    std::unique_ptr<tovra::RovixDevicesModel> m_devices;
};

QUICK_TEST_MAIN_WITH_SETUP(launcher_ui, Setup)

#include "ui_test_main.moc"
