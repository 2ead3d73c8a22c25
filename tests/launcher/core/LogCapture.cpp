#include "LogCapture.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QMutex>
#include <QStringList>

namespace {

QMutex mutex;
QList<LogCapture::Line> captured;
QtMessageHandler previous = nullptr;
QElapsedTimer captureClock;

void capture(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    {
        QMutexLocker lock(&mutex);
        captured.append({type, text, captureClock.elapsed()});
    }
    if (previous)
        previous(type, context, text);
}

} // namespace

LogCapture::LogCapture()
{
    QLoggingCategory::setFilterRules(QStringLiteral("rovix.*.debug=true"));
    clear();
    captureClock.start();
    previous = qInstallMessageHandler(capture);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(previous);
    previous = nullptr;
}

QList<LogCapture::Line> LogCapture::lines() const
{
    QMutexLocker lock(&mutex);
    return captured;
}

QStringList LogCapture::texts() const
{
    QStringList result;
    for (const Line& line : lines())
        result << line.text;
    return result;
}

QStringList LogCapture::warnings() const
{
    QStringList result;
    for (const Line& line : lines()) {
        if (line.type != QtDebugMsg && line.type != QtInfoMsg)
            result << line.text;
    }
    return result;
}

int LogCapture::indexOf(const QString& text, int from) const
{
    return texts().indexOf(text, from);
}

int LogCapture::count(const QString& text) const
{
    return texts().count(text);
}

QList<qint64> LogCapture::timesOf(const QString& text) const
{
    QList<qint64> times;
    for (const Line& line : lines()) {
        if (line.text == text)
            times << line.msecs;
    }
    return times;
}

qint64 LogCapture::elapsed() const
{
    return captureClock.elapsed();
}

bool LogCapture::contains(const QString& part) const
{
    for (const QString& text : texts()) {
        if (text.contains(part))
            return true;
    }
    return false;
}

void LogCapture::clear()
{
    QMutexLocker lock(&mutex);
    captured.clear();
}
