#include "QmlWarningGuard.h"

#include <QCoreApplication>
#include <QMutex>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QThread>
#include <QtTest>
#include <algorithm>
#include <memory>

namespace {

// A problem that the QML engine reports: a source location (a QML or
// JavaScript file, or "<Unknown File>"), then what went wrong. The whole
// may stand in quotes: the request bridge reports a script error of a
// function it called that way.
const QRegularExpression kLocated(R"(^"?(<Unknown File>|[a-z]+:\S*\.m?(qml|js))(:\d+){0,2}: )");
// A script error printed without its location (a caught one logged as is).
const QRegularExpression kScriptError(R"(^"?(Eval|Range|Reference|Syntax|Type|URI)?Error: )");
// The engine's complaints that name no location: a component created
// while it has errors, an expression that cannot run.
const QRegularExpression kEngine(R"(^(QQmlComponent|QQmlExpression): )");

// Whether a message is a warning of the QML engine or a script error, as
// Qt prints them. The launcher's window tests look for the same forms in its
// log (QML_PROBLEM in tests/launcher/e2e/launcher_session.py): change both.
bool isQmlProblem(const QString& text)
{
    return kLocated.match(text).hasMatch() || kScriptError.match(text).hasMatch() ||
           kEngine.match(text).hasMatch();
}

struct Expected
{
    QString test; // the test function and data row that expects it
    QRegularExpression text;
};

QMutex s_mutex;
QList<Expected> s_expected;

QString currentTest()
{
    return QString::fromUtf8(QTest::currentTestFunction()) + QLatin1Char(':') +
           QString::fromUtf8(QTest::currentDataTag());
}

// An expectation holds for the test that made it only, as Qt Test's own.
bool takeExpected(const QString& text)
{
    const QString test = currentTest();
    QMutexLocker lock(&s_mutex);
    for (int i = 0; i < s_expected.size(); ++i) {
        if (s_expected.at(i).test == test && s_expected.at(i).text.match(text).hasMatch()) {
            s_expected.removeAt(i);
            return true;
        }
    }
    return false;
}

void guard(QtMsgType type, const QMessageLogContext& context, const QString& text,
           const MessageHandlerLink::Next& next)
{
    // The QML engine and the scripts run on the main thread only.
    const bool problem = type != QtDebugMsg && type != QtInfoMsg &&
                         QThread::currentThread() == QCoreApplication::instance()->thread() &&
                         isQmlProblem(text) && !takeExpected(text);
    // Qt Test prints the message (or swallows it when a test ignores it).
    next();
    // A failed check of the running test, as a test's own would be (an
    // expected failure included); Qt Test needs a file name, where the
    // message has none.
    if (problem)
        QTest::qVerify(false, "no QML warning", qPrintable(text), context.file ? context.file : "",
                       context.line);
}

} // namespace

QmlWarningGuard::~QmlWarningGuard() = default;

void QmlWarningGuard::watch(QQmlEngine* engine)
{
    engine->rootContext()->setContextProperty(QStringLiteral("qmlWarnings"), this);
    if (m_link)
        return;
    // Qt Test's log starts with the first test case, through the result
    // object of the QtTest module; starting it now through one of those
    // objects installs Qt Test's message handler before the guard's.
    const QtMessageHandler before = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(before);
    QQmlComponent starter(engine);
    starter.setData("import QtTest 1.1\nTestResult {}\n", QUrl());
    const std::unique_ptr<QObject> result(starter.create());
    if (!result || !QMetaObject::invokeMethod(result.get(), "startLogging"))
        qFatal("Qt Test's log cannot be started: %s", qPrintable(starter.errorString()));
    const QtMessageHandler started = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(started);
    if (started == before)
        qFatal("Qt Test's log did not start: QML warnings cannot be watched");
    m_link = std::make_unique<MessageHandlerLink>(guard);
}

void QmlWarningGuard::expect(const QString& pattern)
{
    const QRegularExpression expression(pattern);
    QTest::ignoreMessage(QtWarningMsg, expression);
    const QString test = currentTest();
    QMutexLocker lock(&s_mutex);
    s_expected.erase(std::remove_if(s_expected.begin(), s_expected.end(),
                                    [&test](const Expected& expected) { return expected.test != test; }),
                     s_expected.end());
    s_expected << Expected{test, expression};
}
