/*
 * Runs one settings write in a forked child and brings back what the child saw. The child makes
 * its arrange, constrain and release steps, snapshots the file and its neighbours before and after
 * writing through WholeSettings, and collects Qt warnings in a process-wide list. It serialises
 * the result with QDataStream through a pipe. The parent reads to end of file, reaps the child,
 * then reads the fields back in the same order. The constructor starts the child, and wait() is to
 * be called once.
 */
#include "SettingsWriteChild.h"

#include "WholeSettings.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rovix::test {

namespace {

// A function-local static, so the list exists on first use. Only a child that ran run() fills it,
// because that is where the handler is installed.
QStringList& warningsSeen()
{
    static QStringList warnings;
    return warnings;
}

// Replacing Qt's default handler keeps warnings from being printed. Only warnings are kept; other
// message types are dropped.
void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        warningsSeen().append(message);
}

// Every entry in the file's folder, hidden ones included, except the file itself. For example, a
// folder holding settings.conf and settings.conf.lock gives {"settings.conf.lock"}.
QStringList beside(const QString& path)
{
    const QFileInfo file(path);
    QStringList names =
        file.absoluteDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.removeAll(file.fileName());
    return names;
}

// The field order must match operator>> below, or the parent reads fields into the wrong members.
QDataStream& operator<<(QDataStream& out, const FileSeen& file)
{
    return out << file.exists << file.isLink << file.inode << file.content;
}

QDataStream& operator>>(QDataStream& in, FileSeen& file)
{
    return in >> file.exists >> file.isLink >> file.inode >> file.content;
}

// A missing step counts as made. errno is read straight after the failing step, and EPERM marks
// the failure as a refusal for privilege, for example "arranging: Operation not permitted".
bool step(const std::function<bool()>& made, const char* what, WriteSeen* seen)
{
    if (!made || made())
        return true;
    seen->refusedForPrivilege = errno == EPERM;
    seen->failure =
        QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

// arrange comes before the first snapshot, so what it creates counts as before. The handler is
// installed before constrain, so its warnings are caught too. release runs before the second
// snapshot. A failing step returns what was gathered up to then.
WriteSeen run(const QString& path, const QString& key, const QString& value, const WriteSteps& steps)
{
    WriteSeen seen;
    if (!step(steps.arrange, "arranging", &seen))
        return seen;
    seen.before = see(path);
    seen.besideBefore = beside(path);
    qInstallMessageHandler(keepWarning);
    if (!step(steps.constrain, "constraining", &seen))
        return seen;
    seen.written = writeSettings(path, key, value);
    if (!step(steps.release, "releasing", &seen))
        return seen;
    seen.warnings = warningsSeen();
    seen.after = see(path);
    seen.besideAfter = beside(path);
    return seen;
}

WriteSeen failed(const QString& why)
{
    WriteSeen seen;
    seen.failure = why;
    return seen;
}

// Loops over partial writes to the pipe, retrying on EINTR. A zero return or any other error gives
// false, which the child turns into exit code 1.
bool writeAll(int fd, const QByteArray& bytes)
{
    for (qint64 written = 0; written < bytes.size();) {
        const ssize_t more = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (more <= 0 && errno != EINTR)
            return false;
        written += qMax<ssize_t>(more, 0);
    }
    return true;
}

} // namespace

// isLink looks at the path itself, while stat() follows a link, so inode and content belong to its
// target. A dangling link gives exists false with isLink true. A file that exists but cannot be
// read gives empty content.
FileSeen see(const QString& path)
{
    FileSeen file;
    file.isLink = QFileInfo(path).isSymLink();
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return file;
    file.exists = true;
    file.inode = status.st_ino;
    QFile reader(path);
    if (reader.open(QIODevice::ReadOnly))
        file.content = reader.readAll();
    return file;
}

bool writeSettings(const QString& path, const QString& key, const QString& value)
{
    rovix::file_size_limit::WholeSettings settings{QSettings(path, QSettings::IniFormat)};
    settings.setValue(key, value);
    return settings.commit();
}

// If pipe2() fails, pid and report stay -1 and wait() reports "no child". The child leaves through
// _exit(), so no exit handlers or test teardown of the parent's copy run there.
SettingsWriteChild::SettingsWriteChild(const QString& path, const QString& key, const QString& value,
                                       const WriteSteps& steps)
{
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0)
        return;
    pid = ::fork();
    if (pid == 0) {
        ::close(channel[0]);
        const WriteSeen seen = run(path, key, value, steps);
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << seen.failure << seen.refusedForPrivilege << seen.written << seen.warnings << seen.before
            << seen.after << seen.besideBefore << seen.besideAfter;
        ::_exit(writeAll(channel[1], bytes) ? 0 : 1);
    }
    ::close(channel[1]);
    report = channel[0];
}

// Reads everything before waitpid(). If the parent waited first, a child whose report fills the
// pipe would block forever. A non-zero or signalled end yields only a failure text, and the fields
// are read in the order the child wrote them.
WriteSeen SettingsWriteChild::wait()
{
    QByteArray bytes;
    char buffer[4096];
    for (ssize_t got; report >= 0 && (got = ::read(report, buffer, sizeof buffer)) != 0;) {
        if (got > 0)
            bytes.append(buffer, int(got));
        else if (errno != EINTR)
            break;
    }
    if (report >= 0)
        ::close(report);
    int status = 0;
    if (pid <= 0 || ::waitpid(pid, &status, 0) != pid)
        return failed(QStringLiteral("no child"));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return failed(QStringLiteral("the child ended with status %1").arg(status));
    WriteSeen seen;
    QDataStream in(bytes);
    in >> seen.failure >> seen.refusedForPrivilege >> seen.written >> seen.warnings >> seen.before >>
        seen.after >> seen.besideBefore >> seen.besideAfter;
    return seen;
}

WriteSeen writeInChild(const QString& path, const QString& key, const QString& value, const WriteSteps& steps)
{
    // The child object lives only for this call, so wait() runs exactly once.
    return SettingsWriteChild(path, key, value, steps).wait();
}

} // namespace rovix::test
