#pragma once

#include <QObject>

class QSocketNotifier;

namespace tovra {

// SIGTERM (logout, kill), SIGINT (Ctrl+C) and SIGHUP (the terminal went
// away) as a Qt signal on the main thread, so that the launcher can end as
// it does when its window closes, instead of being cut off with its device
// manager left running. One object at a time; while it lives the process
// no longer ends on these signals by itself.
class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    // The signals end the process again.
    ~TerminationSignals() override;

signals:
    void received(int signalNumber);

private:
    void readPending();

    int m_readEnd = -1;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace tovra
