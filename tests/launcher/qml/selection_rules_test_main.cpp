// Runs the QML tests of the robot selection rules; robots are plain
// JavaScript objects, the robot enumerations come from "org.tovra".
#include "QmlWarningGuard.h"
#include "RovixNode.h"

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
    }

private:
    QmlWarningGuard m_guard;
};

QUICK_TEST_MAIN_WITH_SETUP(launcher_selection_rules, Setup)

#include "selection_rules_test_main.moc"
