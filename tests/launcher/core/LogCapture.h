#pragma once

#include "MessageHandlerLink.h"

#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QString>
#include <QtGlobal>
#include <memory>

// Keeps every message of Qt's log, debug lines of the launcher included,
// while it exists; the messages still go on to the handler that was there
// before (Qt Test's log, the QML warning guard). Captures may overlap and
// end in any order; each has its own lines.
class LogCapture
{
public:
    struct Line
    {
        QtMsgType type;
        QString text;
        qint64 msecs; // since the capture began
    };

    LogCapture();
    ~LogCapture();

    QList<Line> lines() const;
    QStringList texts() const;
    // The texts of warnings and worse only.
    QStringList warnings() const;
    // Index of the first line equal to `text` from `from` on, or -1.
    int indexOf(const QString& text, int from = 0) const;
    int count(const QString& text) const;
    // When each line equal to `text` was written, in order.
    QList<qint64> timesOf(const QString& text) const;
    qint64 elapsed() const;
    bool contains(const QString& part) const;
    void clear();

private:
    mutable QMutex m_mutex;
    QList<Line> m_lines;
    QElapsedTimer m_clock;
    // Last: ends first, before the lines it writes to.
    std::unique_ptr<MessageHandlerLink> m_link;
};
