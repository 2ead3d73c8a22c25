/*
 * Serves one loopback client on a port the system picks, and writes bytes to it either on the
 * caller's thread or from a writer thread. The expected order is listen, waitForClient, then send
 * or startBurst followed by finishBurst. The destructor shuts the connection down before joining
 * the writer, then closes the descriptor.
 */
#include "BurstSender.h"

#include <QHostAddress>
#include <QTest>
#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace rovix::bench {

namespace {

// Blocking writes until every byte is out or the connection is shut down.
bool writeAll(int descriptor, const char* data, size_t size)
{
    while (size > 0) {
        // MSG_NOSIGNAL makes a write to a vanished peer return an error instead of raising
        // SIGPIPE, so a lost client shows as false.
        const ssize_t written = ::send(descriptor, data, size, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= size_t(written);
    }
    return true;
}

} // namespace

BurstSender::~BurstSender()
{
    // A client that stopped reading leaves the writer blocked: shutting the
    // connection down releases it.
    if (m_descriptor >= 0)
        ::shutdown(m_descriptor, SHUT_RDWR);
    if (m_writer.joinable())
        m_writer.join();
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

bool BurstSender::listen()
{
    return QTcpServer::listen(QHostAddress::LocalHost, 0);
}

bool BurstSender::waitForClient(int timeoutMs)
{
    // incomingConnection sets m_descriptor from inside the event loop that qWaitFor spins.
    return QTest::qWaitFor([this] { return m_descriptor >= 0; }, timeoutMs);
}

bool BurstSender::send(const QByteArray& bytes)
{
    return m_descriptor >= 0 && writeAll(m_descriptor, bytes.constData(), size_t(bytes.size()));
}

void BurstSender::startBurst(const QByteArray& bytes)
{
    m_written = false;
    m_writer = std::thread(
        [this, bytes] { m_written = writeAll(m_descriptor, bytes.constData(), size_t(bytes.size())); });
}

bool BurstSender::finishBurst()
{
    if (m_writer.joinable())
        m_writer.join();
    return m_written;
}

void BurstSender::incomingConnection(qintptr descriptor)
{
    // A second client is closed at once; only the first is served.
    if (m_descriptor >= 0) {
        ::close(int(descriptor));
        return;
    }
    // Clearing O_NONBLOCK lets writeAll block on a full buffer; a nonblocking send would fail with
    // EAGAIN and end the write early.
    const int flags = ::fcntl(int(descriptor), F_GETFL);
    ::fcntl(int(descriptor), F_SETFL, flags & ~O_NONBLOCK);
    m_descriptor = int(descriptor);
}

} // namespace rovix::bench
