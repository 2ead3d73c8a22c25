// Runs the QML tests of the "Request" singleton with a fixture that makes
// and ends request handles.
#include "RequestFixture.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

class Setup : public QObject
{
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->rootContext()->setContextProperty(QStringLiteral("fixture"), &m_fixture);
    }

private:
    RequestFixture m_fixture;
};

QUICK_TEST_MAIN_WITH_SETUP(launcher_request_qml, Setup)

#include "request_qml_test_main.moc"
