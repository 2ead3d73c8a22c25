#include "ConsoleCommands.h"

#include "SimLogging.h"

#include <QSocketNotifier>

#include <unistd.h>

namespace tovra::sim {

ConsoleCommands::ConsoleCommands(QObject* parent)
    : QObject(parent), m_notifier(new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this))
{
    connect(m_notifier, &QSocketNotifier::activated, this, &ConsoleCommands::readInput);
}

bool ConsoleCommands::parse(const QString& line, QUuid* robot, QString* event, QVariantList* values,
                            QString* reason)
{
    QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty() || words.takeFirst() != QLatin1String("emit")) {
        *reason = QStringLiteral("unknown command (try: emit [ROBOT-ID] EVENT [INTEGER...])");
        return false;
    }
    *robot = QUuid();
    if (!words.isEmpty() && !QUuid::fromString(words.first()).isNull())
        *robot = QUuid::fromString(words.takeFirst());
    if (words.isEmpty()) {
        *reason = QStringLiteral("emit needs an event name");
        return false;
    }
    *event = words.takeFirst();
    values->clear();
    for (const QString& word : qAsConst(words)) {
        bool ok = false;
        const int value = word.toInt(&ok);
        if (!ok) {
            *reason = QStringLiteral("not an integer: %1").arg(word);
            return false;
        }
        values->append(value);
    }
    return true;
}

void ConsoleCommands::readInput()
{
    char buffer[4096];
    const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (count <= 0) {
        // End of input (or none at all, e.g. /dev/null): stop listening.
        m_notifier->setEnabled(false);
        return;
    }
    m_pending.append(buffer, int(count));
    int end;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(m_pending.left(end)).trimmed();
        m_pending.remove(0, end + 1);
        if (line.isEmpty())
            continue;
        QUuid robot;
        QString event;
        QVariantList values;
        QString reason;
        if (parse(line, &robot, &event, &values, &reason))
            emit emitRequested(robot, event, values);
        else
            qCWarning(simLog).noquote() << reason;
    }
}

} // namespace tovra::sim
