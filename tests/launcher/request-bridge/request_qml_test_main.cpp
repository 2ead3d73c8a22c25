// Runs the QML tests of the "Request" singleton with a fixture that makes
// and ends request handles, and robots of a test device manager.
#include "QmlWarningGuard.h"
#include "RequestFixture.h"
#include "RobotFixture.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

class Setup : public QObject
{
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        m_guard.watch(engine);
        qmlRegisterUncreatableType<tovra::RovixNode>("org.tovra", 1, 0, "RovixNode", QStringLiteral("Enum"));
        engine->rootContext()->setContextProperty(QStringLiteral("fixture"), &m_fixture);
        engine->rootContext()->setContextProperty(QStringLiteral("robots"), &m_robots);
    }

    void cleanupTestCase() { m_robots.release(); }

private:
    QmlWarningGuard m_guard;
    RequestFixture m_fixture;
    RobotFixture m_robots;
};

QUICK_TEST_MAIN_WITH_SETUP(launcher_request_qml, Setup)

#include "request_qml_test_main.moc"
