#include "LocalSocketSingleInstance.h"

#include "SingleInstanceLogging.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <QtEndian>

namespace tovra {

namespace {

constexpr int kLengthBytes = 4;

QString runtimeFolder()
{
    // Qt checks that the folder belongs to the user and is private, and
    // makes a private one when XDG_RUNTIME_DIR is not set.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

QByteArray frame(const QString& message)
{
    const QByteArray payload = message.toUtf8();
    QByteArray bytes(kLengthBytes, '\0');
    qToBigEndian<quint32>(quint32(payload.size()), bytes.data());
    return bytes + payload;
}

} // namespace

LocalSocketSingleInstance::LocalSocketSingleInstance(const QString& name, const QString& folder,
                                                     QObject* parent)
    : SingleInstance(parent), m_path(QDir(folder.isEmpty() ? runtimeFolder() : folder).filePath(name)),
      m_lock(m_path + QStringLiteral(".lock"))
{
    // Held for the whole run: only a lock whose process is gone is stale.
    m_lock.setStaleLockTime(0);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &LocalSocketSingleInstance::onNewConnection);
}

bool LocalSocketSingleInstance::sendMessage(const QString& message, int timeoutMs)
{
    // Runs before the event loop does, so it waits in place; the whole
    // exchange shares one deadline.
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(m_path);
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return false;
    socket.write(frame(message));
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
            return false;
    }
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == kAcknowledgement;
}

bool LocalSocketSingleInstance::listen()
{
    if (m_server.isListening())
        return true;
    if (!m_lock.tryLock(0)) {
        if (m_lock.error() != QLockFile::LockFailedError)
            qCWarning(lcPlatformSingleInstance)
                << "cannot take the lock" << m_path << "error" << m_lock.error();
        return false;
    }
    // Whatever is at our path now was left by an instance that is gone.
    QLocalServer::removeServer(m_path);
    if (m_server.listen(m_path))
        return true;
    qCWarning(lcPlatformSingleInstance) << "cannot listen on" << m_path << ":" << m_server.errorString();
    m_lock.unlock();
    return false;
}

void LocalSocketSingleInstance::onNewConnection()
{
    while (QLocalSocket* peer = m_server.nextPendingConnection()) {
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        connect(peer, &QLocalSocket::readyRead, this, [this, peer] { readFrom(peer); });
        // A peer that stays silent is dropped rather than kept for good.
        QTimer::singleShot(kPeerTimeoutMs, peer, [peer] {
            peer->abort();
            peer->deleteLater();
        });
        readFrom(peer);
    }
}

void LocalSocketSingleInstance::readFrom(QLocalSocket* peer)
{
    if (peer->bytesAvailable() < kLengthBytes)
        return;
    char header[kLengthBytes];
    peer->peek(header, kLengthBytes);
    const quint32 length = qFromBigEndian<quint32>(header);
    if (length > kMaxMessageBytes) {
        qCWarning(lcPlatformSingleInstance) << "dropping a message of" << length << "bytes";
        peer->abort();
        peer->deleteLater();
        return;
    }
    if (peer->bytesAvailable() < kLengthBytes + qint64(length))
        return;
    peer->skip(kLengthBytes);
    const QString message = QString::fromUtf8(peer->read(length));
    // One message per connection.
    disconnect(peer, &QLocalSocket::readyRead, this, nullptr);
    peer->putChar(kAcknowledgement);
    peer->flush();
    peer->disconnectFromServer();
    emit messageReceived(message);
}

} // namespace tovra
