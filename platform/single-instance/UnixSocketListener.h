#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <sys/types.h>

class QSocketNotifier;

namespace tovra {

// A listening Unix socket that stays: when the process runs out of
// descriptors it waits and accepts again once some are free, rather than
// closing (which would remove its socket file for good). The connections
// not yet accepted meanwhile wait in the system's queue.
class UnixSocketListener : public QObject
{
    Q_OBJECT
public:
    // How often accepting is tried again while descriptors are out.
    static constexpr std::chrono::milliseconds kRetryDelay{100};

    explicit UnixSocketListener(QObject* parent = nullptr);
    // Stops listening and removes the socket file, if it is still the one
    // this listener made.
    ~UnixSocketListener() override;

    // Makes a socket file at path, for the user alone, and listens on it.
    // Nothing may be at path yet.
    bool listen(const QString& path);
    bool isListening() const { return m_descriptor >= 0; }
    // Stops listening and removes the socket file, if it is still the one
    // this listener made. Connections waiting to be accepted are refused.
    void close();
    QString errorString() const { return m_error; }

signals:
    // A connection was accepted; the receiver owns the descriptor.
    void accepted(qintptr descriptor);

private:
    void acceptPending();
    void pauseAccepting();

    int m_descriptor = -1;
    QSocketNotifier* m_notifier = nullptr;
    QTimer m_retry;
    QString m_path;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    QString m_error;
    bool m_warnedOutOfDescriptors = false;
};

} // namespace tovra
