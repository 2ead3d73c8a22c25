#pragma once

#include <QObject>
#include <QUuid>
#include <QVariantList>

class QSocketNotifier;

namespace tovra::sim {

// Reads debug commands from standard input, one per line:
//   emit [ROBOT-ID] EVENT [INTEGER...]
// sends EVENT with the integers as its values from ROBOT-ID (every robot
// when left out) to the clients that watch that robot's events.
class ConsoleCommands : public QObject
{
    Q_OBJECT
public:
    explicit ConsoleCommands(QObject* parent = nullptr);

    // Parses one line; false (with a reason) when it is not a command.
    static bool parse(const QString& line, QUuid* robot, QString* event, QVariantList* values,
                      QString* reason);

signals:
    void emitRequested(const QUuid& robot, const QString& event, const QVariantList& values);

private:
    void readInput();

    QSocketNotifier* m_notifier;
    QByteArray m_pending;
};

} // namespace tovra::sim
