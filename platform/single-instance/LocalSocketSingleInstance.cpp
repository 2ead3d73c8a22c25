#include "LocalSocketSingleInstance.h"

#include "PrivateRuntimeFolder.h"
#include "SingleInstanceLogging.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QTimer>
#include <QtEndian>
#include <sys/stat.h>
#include <unistd.h>

namespace tovra {

namespace {

constexpr int kLengthBytes = 4;

// The socket's path, or empty when there is no private folder for it.
QString pathInPrivateFolder(const QString& name, const QString& folder)
{
    const QString chosen = folder.isEmpty() ? privateRuntimeFolder() : folder;
    if (chosen.isEmpty())
        return QString();
    if (!isPrivateFolder(chosen)) {
        qCWarning(lcPlatformSingleInstance) << chosen << "is not a folder of this user's alone; not using it";
        return QString();
    }
    return QDir(chosen).filePath(name);
}

QByteArray frame(const QString& message)
{
    const QByteArray payload = message.toUtf8();
    QByteArray bytes(kLengthBytes, '\0');
    qToBigEndian<quint32>(quint32(payload.size()), bytes.data());
    return bytes + payload;
}

// Something at path that someone else made: another user's socket or lock
// is never used.
bool isForeign(const QString& path)
{
    struct stat status
    {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && status.st_uid != ::geteuid();
}

} // namespace

LocalSocketSingleInstance::LocalSocketSingleInstance(const QString& name, const QString& folder,
                                                     QObject* parent)
    : SingleInstance(parent), m_path(pathInPrivateFolder(name, folder)),
      m_lock(m_path.isEmpty() ? QString() : m_path + QStringLiteral(".lock"))
{
    // Held for the whole run: only a lock whose process is gone is stale.
    m_lock.setStaleLockTime(0);
    connect(&m_listener, &UnixSocketListener::accepted, this, &LocalSocketSingleInstance::onAccepted);
}

bool LocalSocketSingleInstance::sendMessage(const QString& message, int timeoutMs)
{
    if (m_path.isEmpty())
        return false;
    struct stat status
    {};
    if (::lstat(QFile::encodeName(m_path).constData(), &status) != 0)
        return false;
    if (!S_ISSOCK(status.st_mode) || status.st_uid != ::geteuid()) {
        qCWarning(lcPlatformSingleInstance) << m_path << "is not a socket of this user's; not used";
        return false;
    }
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
    if (m_listener.isListening())
        return true;
    if (m_path.isEmpty()) {
        qCWarning(lcPlatformSingleInstance) << "no private folder for the single-instance socket";
        return false;
    }
    // Only the user can have put it in the user's own folder, or an
    // administrator: either way it is not a lock of this user's programs.
    const QString lockPath = m_path + QStringLiteral(".lock");
    if (isForeign(lockPath)) {
        qCWarning(lcPlatformSingleInstance) << "removing" << lockPath << "which belongs to someone else";
        QFile::remove(lockPath);
    }
    m_heldByAnother = false;
    if (!m_lock.tryLock(0)) {
        m_heldByAnother = m_lock.error() == QLockFile::LockFailedError;
        if (!m_heldByAnother)
            qCWarning(lcPlatformSingleInstance)
                << "cannot take the lock" << m_path << "error" << m_lock.error();
        return false;
    }
    // Whatever is at our path now was left by an instance that is gone.
    ::unlink(QFile::encodeName(m_path).constData());
    if (m_listener.listen(m_path))
        return true;
    qCWarning(lcPlatformSingleInstance) << "cannot listen on" << m_path << ":" << m_listener.errorString();
    m_lock.unlock();
    return false;
}

void LocalSocketSingleInstance::stopAnswering()
{
    m_listener.close();
    const auto peers = findChildren<QLocalSocket*>(QString(), Qt::FindDirectChildrenOnly);
    for (QLocalSocket* peer : peers) {
        disconnect(peer, &QLocalSocket::readyRead, this, nullptr);
        peer->abort();
        peer->deleteLater();
    }
}

void LocalSocketSingleInstance::onAccepted(qintptr descriptor)
{
    if (m_peers >= kMaxPeers) {
        ::close(int(descriptor));
        return;
    }
    auto* peer = new QLocalSocket(this);
    if (!peer->setSocketDescriptor(descriptor)) {
        ::close(int(descriptor));
        delete peer;
        return;
    }
    ++m_peers;
    connect(peer, &QObject::destroyed, this, [this] { --m_peers; });
    connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    connect(peer, &QLocalSocket::readyRead, this, [this, peer] { readFrom(peer); });
    // A peer that stays silent is dropped rather than kept for good.
    QTimer::singleShot(kPeerTimeoutMs, peer, [peer] {
        peer->abort();
        peer->deleteLater();
    });
    readFrom(peer);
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
