/*
 * Records each Qt log message with its type, text and milliseconds since construction. The
 * constructor installs a MessageHandlerLink whose callback appends to the list under a mutex,
 * since messages may come from any thread. Every query goes through lines(), which copies the list
 * under the lock, then filters the copy unlocked.
 */
#include "LogCapture.h"

#include <QLoggingCategory>
#include <QStringList>

LogCapture::LogCapture()
{
    // Enables debug output of rovix.* categories so it reaches the handler; the rule replaces
    // earlier ones and stays after the capture ends.
    QLoggingCategory::setFilterRules(QStringLiteral("rovix.*.debug=true"));
    // Started before the link exists, so the first line's msecs is measured from construction.
    m_clock.start();
    m_link =
        std::make_unique<MessageHandlerLink>([this](QtMsgType type, const QMessageLogContext&,
                                                    const QString& text, const MessageHandlerLink::Next&) {
            const QMutexLocker lock(&m_mutex);
            m_lines.append({type, text, m_clock.elapsed()});
        });
}

LogCapture::~LogCapture() = default;

QList<LogCapture::Line> LogCapture::lines() const
{
    const QMutexLocker lock(&m_mutex);
    // A copy, so callers read without the lock while new lines keep arriving.
    return m_lines;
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
        // Anything but debug and info counts: warnings, critical and fatal messages.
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
    return m_clock.elapsed();
}

bool LogCapture::contains(const QString& part) const
{
    // Substring match, unlike indexOf and count, which compare whole lines.
    for (const QString& text : texts()) {
        if (text.contains(part))
            return true;
    }
    return false;
}

void LogCapture::clear()
{
    const QMutexLocker lock(&m_mutex);
    m_lines.clear();
}
