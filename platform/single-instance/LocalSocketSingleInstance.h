#pragma once

#include "SingleInstance.h"
#include "UnixSocketListener.h"

#include <QLockFile>

class QLocalSocket;

namespace tovra {

// A single instance on a local socket in the user's private runtime folder
// (see privateRuntimeFolder). The running instance also holds a lock file
// beside the socket; the lock of a process that is gone counts as free, so
// the socket and lock left by an instance that crashed do not block the
// next. A socket or lock there that belongs to someone else is never used.
//
// The running instance serves at most kMaxPeers connections at a time and
// closes the others at once, and it keeps its socket when the process runs
// out of descriptors (see UnixSocketListener).
//
// On the wire, a message is a 32-bit big-endian byte count and that many
// bytes of UTF-8; the running instance answers each one with one byte.
class LocalSocketSingleInstance : public SingleInstance
{
    Q_OBJECT
public:
    // When listen() fails because another instance is starting at the same
    // moment, offer the message again.
    //
    // name: the socket's file name; folder: where it lives (empty: the
    // user's private runtime folder). A folder that is not the user's
    // alone is not used: the instance then neither reaches nor listens.
    explicit LocalSocketSingleInstance(const QString& name, const QString& folder = QString(),
                                       QObject* parent = nullptr);

    bool sendMessage(const QString& message, int timeoutMs) override;
    bool listen() override;
    bool heldByAnother() const override { return m_heldByAnother; }
    // Closes the socket (its file goes) and drops the connections not yet
    // answered; the lock stays until the instance is destroyed.
    void stopAnswering() override;

    QString socketPath() const { return m_path; }

    static constexpr quint32 kMaxMessageBytes = 64 * 1024;
    // A peer has this long to send its whole message.
    static constexpr int kPeerTimeoutMs = 5000;
    static constexpr char kAcknowledgement = '\x06';
    // Connections served at once; a later instance needs one.
    static constexpr int kMaxPeers = 16;

private:
    void onAccepted(qintptr descriptor);
    void readFrom(QLocalSocket* peer);

    QString m_path;
    QLockFile m_lock;
    UnixSocketListener m_listener;
    int m_peers = 0;
    bool m_heldByAnother = false;
};

} // namespace tovra
