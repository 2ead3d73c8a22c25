// Runs the QML tests of the robot selection rules; robots are plain
// JavaScript objects, the robot enumerations come from "org.tovra". Also
// the tests of the QML warning guard.
#include "LogCapture.h"
#include "QmlWarningGuard.h"
#include "RovixNode.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>
#include <map>
#include <memory>

// Log captures by name, begun and ended as a test says, as the other test
// programs' probes do around the guard.
class Captures : public QObject
{
    Q_OBJECT
public:
    // A capture begun under a name in use replaces it once it has begun.
    Q_INVOKABLE void begin(const QString& name)
    {
        auto capture = std::make_unique<LogCapture>();
        m_captures[name] = std::move(capture);
    }
    Q_INVOKABLE void end(const QString& name) { m_captures.erase(name); }
    Q_INVOKABLE void endAll() { m_captures.clear(); }
    Q_INVOKABLE QStringList names() const
    {
        QStringList names;
        for (const auto& capture : m_captures)
            names << capture.first;
        return names;
    }
    Q_INVOKABLE QStringList warnings(const QString& name) const
    {
        const auto capture = m_captures.find(name);
        return capture == m_captures.end() ? QStringList() : capture->second->warnings();
    }

private:
    std::map<QString, std::unique_ptr<LogCapture>> m_captures;
};

class Setup : public QObject
{
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        m_guard.watch(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("captures"), &m_captures);
        qmlRegisterUncreatableType<tovra::RovixNode>("org.tovra", 1, 0, "RovixNode", QStringLiteral("Enum"));
    }

private:
    QmlWarningGuard m_guard;
    Captures m_captures;
};

QUICK_TEST_MAIN_WITH_SETUP(launcher_selection_rules, Setup)

#include "selection_rules_test_main.moc"
