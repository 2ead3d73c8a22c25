#include "DeviceManagerRecord.h"

#include "WholeFile.h"

#include <QFile>
#include <QSaveFile>
#include <csignal>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tovra {

namespace {

using Identity = DeviceManagerRecord::Identity;

constexpr std::chrono::milliseconds kKillTimeout{1000};
// A record is one short line; anything longer is not one.
constexpr qint64 kMaxRecordBytes = 256;

QByteArray bootId()
{
    QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

// The process pid as it runs now, when it is this user's and has not
// ended; otherwise nothing.
std::optional<Identity> current(pid_t pid)
{
    const QByteArray folder = "/proc/" + QByteArray::number(qint64(pid));
    struct stat status
    {};
    if (pid <= 0 || ::stat(folder.constData(), &status) != 0 || status.st_uid != ::geteuid())
        return std::nullopt;
    QFile stat(QString::fromLatin1(folder + "/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = stat.readAll();
    // The name in parentheses may hold anything; the fields after it are
    // plain: the state first (field 3 of the line), the start time 19 later.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20 || fields.at(0) == "Z" || fields.at(0) == "X")
        return std::nullopt;
    return Identity{bootId(), pid, fields.at(19)};
}

bool stillRuns(const Identity& identity)
{
    return current(identity.pid) == identity;
}

// A descriptor of the process: it keeps meaning that process, also once
// another one takes over its id. (C library wrappers came later than the
// system calls.)
int openProcess(pid_t pid)
{
    return int(::syscall(SYS_pidfd_open, pid, 0));
}

// Sends the signal through the process's descriptor and waits for its end.
bool signalAndWait(int pidfd, int signal, std::chrono::milliseconds timeout)
{
    if (::syscall(SYS_pidfd_send_signal, pidfd, signal, nullptr, 0) != 0)
        return errno == ESRCH;
    pollfd ended{pidfd, POLLIN, 0};
    return ::poll(&ended, 1, int(timeout.count())) == 1;
}

} // namespace

DeviceManagerRecord::DeviceManagerRecord(const QString& path) : m_path(path) {}

void DeviceManagerRecord::remember(pid_t pid)
{
    const std::optional<Identity> identity = current(pid);
    if (!identity)
        return;
    // Whole or not at all: a cut record would name another process, or
    // none, at the next start.
    QSaveFile file(m_path);
    if (!rovix::file_size_limit::writeWhole(file, identity->boot + ' ' + QByteArray::number(qint64(pid)) +
                                                      ' ' + identity->startTime + '\n'))
        qWarning("cannot record the device manager in %s: %s", qUtf8Printable(m_path),
                 qUtf8Printable(file.errorString()));
    else
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void DeviceManagerRecord::forget()
{
    QFile::remove(m_path);
}

std::optional<Identity> DeviceManagerRecord::recorded() const
{
    // Only a record of the user's own: the folder is the user's alone, so
    // anything else in it was not put there by the user's launcher.
    struct stat status
    {};
    if (::lstat(QFile::encodeName(m_path).constData(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_uid != ::geteuid() || status.st_size > kMaxRecordBytes)
        return std::nullopt;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> fields = file.readAll().trimmed().split(' ');
    bool ok = false;
    const pid_t pid = fields.size() == 3 ? pid_t(fields.at(1).toInt(&ok)) : 0;
    if (!ok || pid <= 0)
        return std::nullopt;
    return Identity{fields.at(0), pid, fields.at(2)};
}

pid_t DeviceManagerRecord::leftBehind() const
{
    const std::optional<Identity> identity = recorded();
    return identity && stillRuns(*identity) ? identity->pid : 0;
}

bool DeviceManagerRecord::endLeftBehind()
{
    const std::optional<Identity> identity = recorded();
    forget();
    if (!identity)
        return false;
    // Opened before the check, so what is checked is what gets the signal.
    const int pidfd = openProcess(identity->pid);
    if (pidfd < 0)
        return false;
    const bool ours = stillRuns(*identity);
    if (ours) {
        qWarning("ending the device manager %d that a killed launcher left behind", int(identity->pid));
        if (!signalAndWait(pidfd, SIGTERM, kTerminateTimeout))
            signalAndWait(pidfd, SIGKILL, kKillTimeout);
    }
    ::close(pidfd);
    return ours;
}

} // namespace tovra
