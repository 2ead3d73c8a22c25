#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <atomic>
#include <thread>

namespace rovix::bench {

// A device manager stand-in on 127.0.0.1 that serves one client and writes a
// prepared byte stream to it from a thread of its own, so that the client's
// thread pays only for receiving. It reads nothing: what the client sends
// waits in the system's buffers.
class BurstSender : public QTcpServer
{
public:
    BurstSender() = default;
    ~BurstSender() override;

    bool listen();
    // Runs the caller's event loop until the client's connection is accepted.
    bool waitForClient(int timeoutMs);
    // Writes the bytes at once, on the caller's thread (small messages).
    bool send(const QByteArray& bytes);
    // Writes the bytes from the sender's thread; returns at once.
    void startBurst(const QByteArray& bytes);
    // Waits for the burst's thread; true when every byte was written.
    bool finishBurst();

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    int m_descriptor = -1;
    std::thread m_writer;
    std::atomic<bool> m_written{false};
};

} // namespace rovix::bench
