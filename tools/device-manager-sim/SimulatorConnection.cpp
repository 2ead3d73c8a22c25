/*
 * Wraps one client socket. readyRead leads to readFrames, which pulls out and emits every whole
 * length-prefixed frame, then times the partial frame left behind and counts it in the shared
 * budget. Two single-shot timers drop clients that are slow to finish the handshake or a frame.
 * Both drop and a peer disconnect end in onDisconnected. The m_closed flag makes that run once: it
 * stops the timers, returns held bytes to the budget and emits closed.
 */
#include "SimulatorConnection.h"

#include "Frame.h"
#include "SimLogging.h"
#include "SimulatorLimits.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <algorithm>
#include <utility>

namespace tovra::sim {

SimulatorConnection::SimulatorConnection(QTcpSocket* socket, bool loopbackIsLocal, int frameDeadlineMs,
                                         std::shared_ptr<UnfinishedFrameBudget> frameBudget, QObject* parent)
    : QObject(parent), m_socket(socket), m_peerAddress(socket->peerAddress()),
      m_peerName(QStringLiteral("%1:%2").arg(m_peerAddress.toString()).arg(socket->peerPort())),
      m_loopbackIsLocal(loopbackIsLocal), m_frameBudget(std::move(frameBudget))
{
    m_frameBudget->enrol(*this);
    // With this parent, the socket is deleted along with the connection.
    m_socket->setParent(this);
    connect(m_socket, &QTcpSocket::readyRead, this, &SimulatorConnection::readFrames);
    connect(m_socket, &QTcpSocket::disconnected, this, &SimulatorConnection::onDisconnected);
    m_handshakeDeadline.setSingleShot(true);
    connect(&m_handshakeDeadline, &QTimer::timeout, this,
            [this] { drop("did not complete its handshake in time"); });
    // The handshake clock runs from construction; the frame clock starts only once a partial frame
    // is waiting.
    m_handshakeDeadline.start(kHandshakeDeadlineMs);
    m_frameDeadline.setSingleShot(true);
    m_frameDeadline.setInterval(frameDeadlineMs);
    connect(&m_frameDeadline, &QTimer::timeout, this, [this] { drop("did not complete a frame in time"); });
}

SimulatorConnection::~SimulatorConnection()
{
    // This covers a connection deleted while still open, which never passed through
    // onDisconnected.
    leaveFrameBudget();
}

void SimulatorConnection::setHandshakeDone()
{
    m_handshakeDone = true;
    m_handshakeDeadline.stop();
}

void SimulatorConnection::onDisconnected()
{
    if (m_closed)
        return;
    m_closed = true;
    m_handshakeDeadline.stop();
    m_frameDeadline.stop();
    leaveFrameBudget();
    emit closed();
}

void SimulatorConnection::leaveFrameBudget()
{
    // std::exchange zeroes m_heldBytes as it hands it back, so a second call gives back nothing.
    m_frameBudget->give(*this, std::exchange(m_heldBytes, 0));
    m_frameBudget->leave(*this);
}

void SimulatorConnection::giveWay(size_t bound)
{
    qCWarning(lcToolsDeviceManagerSim).noquote()
        << peerName() << "gives way with" << m_heldBytes
        << "bytes of an unfinished frame: frames of its kind may hold" << bound << "bytes together";
    drop("holds the most of unfinished frames while they take too much memory");
}

void SimulatorConnection::drop(const char* reason)
{
    if (m_closed)
        return;
    qCWarning(lcToolsDeviceManagerSim).noquote() << peerName() << reason << "; closing";
    // abort discards unsent output. Calling onDisconnected directly emits closed now, and any
    // disconnected signal that follows finds m_closed already set.
    m_socket->abort();
    onDisconnected();
}

void SimulatorConnection::send(tagged_detached_flatbuffer message)
{
    if (m_closed || m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    if (message.buffer.size() > frame::kMaxPayloadSize) {
        qCWarning(lcToolsDeviceManagerSim) << "a message of" << message.buffer.size() << "bytes for"
                                           << peerName() << "is over the frame limit; not sent";
        return;
    }
    // Only payload sizes are counted. For example, 15 MiB already queued plus a 2 MiB message
    // passes the 16 MiB bound and drops the client.
    if (m_socket->bytesToWrite() + qint64(message.buffer.size()) > kMaxQueuedOutputBytes) {
        drop("does not read what it is sent");
        return;
    }
    m_socket->write(frame::header(uint32_t(message.buffer.size())));
    m_socket->write(reinterpret_cast<const char*>(message.buffer.data()), qint64(message.buffer.size()));
    m_socket->flush();
}

void SimulatorConnection::close()
{
    // Qt writes out pending data first; closed then arrives through the disconnected signal.
    m_socket->disconnectFromHost();
}

bool SimulatorConnection::isLocal() const
{
    return m_loopbackIsLocal && m_peerAddress.isLoopback();
}

void SimulatorConnection::readFrames()
{
    readWholeFrames();
    if (m_closed || m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    // What is left is the start of a frame: it must be whole in time, and
    // it counts against what all clients may make the simulator hold.
    if (m_socket->bytesAvailable() == 0)
        m_frameDeadline.stop();
    else if (!m_frameDeadline.isActive())
        m_frameDeadline.start();
    countUnfinishedFrame();
}

void SimulatorConnection::countUnfinishedFrame()
{
    // The payload, as the client library counts it: a header alone holds
    // no more than a few bytes.
    const size_t unfinished = size_t(std::max<qint64>(0, m_socket->bytesAvailable() - frame::kHeaderSize));
    // Shrinking gives back only the difference, and growing takes only the increase: going from
    // 100 held to 300 takes 200.
    if (unfinished <= m_heldBytes) {
        m_frameBudget->give(*this, m_heldBytes - unfinished);
        m_heldBytes = unfinished;
        return;
    }
    if (!m_frameBudget->take(*this, unfinished - m_heldBytes)) {
        drop("would hold the most of unfinished frames while they take too much memory");
        return;
    }
    m_heldBytes = unfinished;
}

void SimulatorConnection::readWholeFrames()
{
    while (m_socket->bytesAvailable() >= frame::kHeaderSize) {
        char header[frame::kHeaderSize];
        // peek leaves the header in place, so a frame that is not yet whole stays intact for the
        // next readyRead.
        m_socket->peek(header, frame::kHeaderSize);
        const uint32_t length = frame::readLength(header);
        // The announced length is checked before waiting for the payload, so an oversized header
        // is refused at once.
        if (length > (m_handshakeDone ? frame::kMaxPayloadSize : kMaxHandshakeFrameSize)) {
            qCWarning(lcToolsDeviceManagerSim) << peerName() << "announced a frame of" << length << "bytes";
            drop("sent a frame over the limit");
            return;
        }
        // Wait for more data; readFrames then starts or keeps the frame deadline.
        if (m_socket->bytesAvailable() < frame::kHeaderSize + qint64(length))
            return;
        m_socket->skip(frame::kHeaderSize);
        std::vector<uint8_t> payload(length);
        m_socket->read(reinterpret_cast<char*>(payload.data()), qint64(length));
        // The next frame's time starts with its first byte.
        m_frameDeadline.stop();
        fb_message_ptr message = fb_message_ptr::accept(std::move(payload));
        // An invalid message is skipped, but the connection stays open and the loop goes on.
        if (!message) {
            qCWarning(lcToolsDeviceManagerSim)
                << peerName() << "sent a frame that is not a valid message; dropped";
            continue;
        }
        emit messageReceived(message);
        // The handler may have closed the connection.
        if (m_closed || m_socket->state() != QAbstractSocket::ConnectedState)
            return;
    }
}

} // namespace tovra::sim
