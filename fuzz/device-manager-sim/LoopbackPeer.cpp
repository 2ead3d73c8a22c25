#include "LoopbackPeer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpServer>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// However loaded the machine, a piece on loopback arrives and is read well
// within this; past it the simulator or the system has stalled.
constexpr int kStallMs = 10000;
// The most sent as one arrival: well within the window a new loopback
// connection opens, so that all of it arrives before the simulator reads.
// A longer piece arrives in several, as a long write does on the wire.
constexpr size_t kMaxArrivalBytes = 16 * 1024;
// How long one look for the rest of a piece waits before it looks again.
constexpr int kArrivalPollMs = 1;

[[noreturn]] void fatal(const char* what)
{
    std::fprintf(stderr, "loopback peer: %s\n", what);
    std::abort();
}

// Bytes that have arrived on the descriptor and are not read yet.
size_t unread(int fd)
{
    int bytes = 0;
    return ::ioctl(fd, FIONREAD, &bytes) == 0 ? size_t(bytes) : 0;
}

} // namespace

LoopbackPeer::LoopbackPeer(QTcpServer& server)
{
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0)
        fatal("cannot open a socket");
    const timeval stall{kStallMs / 1000, 0};
    ::setsockopt(m_fd, SOL_SOCKET, SO_SNDTIMEO, &stall, sizeof stall);
    // Each piece leaves at once, not held back until the last is acknowledged.
    const int noDelay = 1;
    ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(server.serverPort());
    address.sin_addr.s_addr = htonl(server.serverAddress().toIPv4Address());
    if (::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        fatal("cannot connect to the simulator's loopback port");
    if (server.waitForNewConnection(kStallMs))
        m_accepted = server.nextPendingConnection();
    if (!m_accepted)
        fatal("the simulator's port accepted no connection");
}

LoopbackPeer::~LoopbackPeer()
{
    const linger reset{1, 0};
    ::setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    ::close(m_fd);
}

bool LoopbackPeer::simulatorReads() const
{
    // A socket closing has stopped reading, as has one closed.
    return m_accepted && m_accepted->state() == QAbstractSocket::ConnectedState;
}

template <typename Done> void LoopbackPeer::waitUntil(Done done, const char* what) const
{
    const QDeadlineTimer deadline(kStallMs);
    while (!done()) {
        if (deadline.hasExpired())
            fatal(what);
        QCoreApplication::processEvents();
    }
}

void LoopbackPeer::write(const uint8_t* data, size_t size)
{
    for (size_t done = 0; done < size && !m_finished && simulatorReads();) {
        const size_t piece = std::min(size - done, kMaxArrivalBytes);
        for (size_t sent = 0; sent < piece;) {
            const ssize_t n = ::send(m_fd, data + done + sent, piece - sent, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                fatal("cannot send to the simulator");
            sent += size_t(n);
        }
        done += piece;
        // The whole piece first, without the event loop, so that the
        // simulator reads it in one go; then until it has read it.
        const int fd = int(m_accepted->socketDescriptor());
        const QDeadlineTimer deadline(kStallMs);
        while (unread(fd) < piece) {
            if (deadline.hasExpired())
                fatal("a piece did not arrive");
            pollfd readable{fd, POLLIN, 0};
            ::poll(&readable, 1, kArrivalPollMs);
        }
        waitUntil([this] { return !simulatorReads() || unread(int(m_accepted->socketDescriptor())) == 0; },
                  "the simulator did not read what arrived");
    }
}

void LoopbackPeer::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    ::shutdown(m_fd, SHUT_WR);
    waitUntil([this] { return !simulatorReads(); }, "the simulator did not see the stream end");
}
