#pragma once

#include <QPointer>
#include <QTcpSocket>

#include <cstddef>
#include <cstdint>

class QTcpServer;

// One peer of the simulator on a TCP connection of its own over loopback.
// Each write reaches the simulator's socket as one arrival and has been
// read by it before the write returns, so that an input cut into pieces
// arrives in the same pieces every time it is replayed. What cannot be set
// up (no loopback, a stalled connection) ends the process with a message:
// an input that silently did nothing would pass unchecked.
class LoopbackPeer
{
public:
    // Connects to `server`, which listens on a loopback address, and takes
    // the connection it accepts.
    explicit LoopbackPeer(QTcpServer& server);
    // Resets the connection rather than closing it, so that no closed
    // connection lingers in the system's tables between inputs.
    ~LoopbackPeer();
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    // The simulator's side of the connection; whoever takes it owns it.
    QTcpSocket* accepted() const { return m_accepted; }
    // Sends the bytes; they are lost when the simulator no longer reads
    // this connection, as they would be on the wire.
    void write(const uint8_t* data, size_t size);
    // Sends the end of the stream and waits for the simulator to see it.
    void finish();

private:
    bool simulatorReads() const;
    // Runs the event loop until `done`, ending the process past the time.
    template <typename Done> void waitUntil(Done done, const char* what) const;

    int m_fd = -1;
    bool m_finished = false;
    QPointer<QTcpSocket> m_accepted;
};
