/*
 * Implements the listener. listen() binds a socket file, makes it the user's alone, records its
 * device and inode, and watches the descriptor with a read notifier. Each readiness runs
 * acceptPending, which accepts until the queue is empty and emits accepted for every peer. Running
 * short of descriptors or memory disables the notifier and starts the single-shot retry timer,
 * whose timeout enables it again. close() closes the descriptor and unlinks the file only while it
 * is still the file recorded at listen().
 */
#include "UnixSocketListener.h"

#include "SingleInstanceLogging.h"

#include <QFile>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace tovra {

namespace {

// Connections the system queues before accept; later ones are refused by the system.
constexpr int kBacklog = 64;

QString systemError(const char* what)
{
    // Reads errno, so it must be called straight after the failing call, before anything else can
    // change errno.
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

UnixSocketListener::UnixSocketListener(QObject* parent) : QObject(parent)
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(kRetryDelay);
    // Runs once per pause: it enables the notifier again and drains the queue at once rather than
    // waiting for new readiness.
    connect(&m_retry, &QTimer::timeout, this, [this] {
        // A timeout after close finds no notifier; acceptPending then stops at once because the
        // descriptor is -1.
        if (m_notifier)
            m_notifier->setEnabled(true);
        acceptPending();
    });
}

UnixSocketListener::~UnixSocketListener()
{
    close();
}

void UnixSocketListener::close()
{
    // Calling close twice, or without listening, does nothing.
    if (m_descriptor < 0)
        return;
    m_retry.stop();
    delete m_notifier;
    m_notifier = nullptr;
    ::close(std::exchange(m_descriptor, -1));
    struct stat status
    {};
    const QByteArray path = QFile::encodeName(m_path);
    // Another process may have removed the file and put its own in its place; only the same device
    // and inode are unlinked.
    if (::lstat(path.constData(), &status) == 0 && status.st_dev == m_device && status.st_ino == m_inode)
        ::unlink(path.constData());
}

bool UnixSocketListener::listen(const QString& path)
{
    if (isListening()) {
        m_error = QStringLiteral("already listening");
        return false;
    }
    const QByteArray encoded = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sockaddr_un is zeroed and the path must leave room for its terminating NUL, so a path of
    // exactly sizeof(sun_path) bytes is refused.
    if (encoded.isEmpty() || size_t(encoded.size()) >= sizeof(address.sun_path)) {
        m_error = QStringLiteral("the socket path is empty or too long");
        return false;
    }
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));

    // Non-blocking, so the accept loop ends with EAGAIN instead of stalling the event loop.
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0) {
        m_error = systemError("socket");
        return false;
    }
    struct stat status
    {};
    // Fails when any file already exists at the path; nothing is unlinked here, so a file that is
    // not ours is never removed.
    if (::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        m_error = systemError("bind");
        ::close(descriptor);
        return false;
    }
    // The file is for the user alone, like the folder it is in.
    if (::chmod(encoded.constData(), S_IRUSR | S_IWUSR) != 0 || ::lstat(encoded.constData(), &status) != 0 ||
        ::listen(descriptor, kBacklog) != 0) {
        m_error = systemError("listen");
        ::close(descriptor);
        ::unlink(encoded.constData());
        return false;
    }
    // Kept only on success, so isListening stays false after any failure.
    m_descriptor = descriptor;
    m_path = path;
    m_device = status.st_dev;
    m_inode = status.st_ino;
    m_notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &UnixSocketListener::acceptPending);
    return true;
}

void UnixSocketListener::acceptPending()
{
    while (m_descriptor >= 0) {
        const int peer = ::accept4(m_descriptor, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer >= 0) {
            // A success ends a run of shortages, so the next shortage is warned about again.
            m_warnedOutOfDescriptors = false;
            emit accepted(peer);
            continue;
        }
        switch (errno) {
        // The call was interrupted or the peer gave up before it was accepted; the next queued
        // connection is tried.
        case EINTR:
        case ECONNABORTED:
        case EPROTO:
            continue;
        case EAGAIN:
#if EWOULDBLOCK != EAGAIN
        case EWOULDBLOCK:
#endif
            return;
        case EMFILE:
        case ENFILE:
        case ENOBUFS:
        case ENOMEM:
            // Warns once per run of shortages, not on every retry.
            if (!m_warnedOutOfDescriptors)
                qCWarning(lcPlatformSingleInstance)
                    << "out of descriptors; accepting again once some are free";
            m_warnedOutOfDescriptors = true;
            pauseAccepting();
            return;
        default:
            qCWarning(lcPlatformSingleInstance) << "accepting failed:" << systemError("accept");
            pauseAccepting();
            return;
        }
    }
}

void UnixSocketListener::pauseAccepting()
{
    // The socket stays readable while connections wait: without a pause the
    // event loop would do nothing else.
    m_notifier->setEnabled(false);
    m_retry.start();
}

} // namespace tovra
