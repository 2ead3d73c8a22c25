#include "DetachedStart.h"

#include "DefaultSignals.h"

#include <QFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace rovix::launching {

namespace {

// The texts and the null-ended list of pointers to them that exec takes,
// made before fork: the child of a process with threads must not allocate.
class CStrings
{
public:
    explicit CStrings(const QStringList& texts)
    {
        for (const QString& text : texts)
            m_texts.push_back(QFile::encodeName(text));
        for (QByteArray& text : m_texts)
            m_pointers.push_back(text.data());
        m_pointers.push_back(nullptr);
    }

    char* const* get() { return m_pointers.data(); }

private:
    std::vector<QByteArray> m_texts;
    std::vector<char*> m_pointers;
};

// In the grandchild: the program, or the reason for its failure on the
// pipe. Only async-signal-safe calls.
[[noreturn]] void execute(const char* path, char* const* argv, char* const* envp, int reasonPipe)
{
    restoreDefaultSignals();
    const int nothing = ::open("/dev/null", O_RDONLY);
    if (nothing > STDIN_FILENO) {
        ::dup2(nothing, STDIN_FILENO);
        ::close(nothing);
    }
    ::execve(path, argv, envp);
    const int reason = errno;
    [[maybe_unused]] const ssize_t written = ::write(reasonPipe, &reason, sizeof reason);
    ::_exit(127);
}

} // namespace

QString startDetached(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment)
{
    const QString path =
        program.contains(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return QStringLiteral("not found on the search path");
    const QByteArray encodedPath = QFile::encodeName(path);
    CStrings argv(QStringList{program} + arguments);
    CStrings envp(environment.toStringList());

    int reasonPipe[2];
    if (::pipe2(reasonPipe, O_CLOEXEC) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    // The middle process ends at once, so the program is nobody's child to
    // wait for: the system takes it over.
    const pid_t middle = ::fork();
    if (middle == 0) {
        ::close(reasonPipe[0]);
        ::setsid();
        // _Fork: no fork handlers in the child of a process with threads.
        const pid_t started = ::_Fork();
        if (started == 0)
            execute(encodedPath.constData(), argv.get(), envp.get(), reasonPipe[1]);
        if (started < 0) {
            const int reason = errno;
            [[maybe_unused]] const ssize_t written = ::write(reasonPipe[1], &reason, sizeof reason);
        }
        ::_exit(0);
    }
    const int forkReason = errno;
    ::close(reasonPipe[1]);
    if (middle < 0) {
        ::close(reasonPipe[0]);
        return QString::fromLocal8Bit(std::strerror(forkReason));
    }
    while (::waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
    }
    // Nothing before the pipe closes on exec: the program runs.
    int reason = 0;
    ssize_t got;
    while ((got = ::read(reasonPipe[0], &reason, sizeof reason)) < 0 && errno == EINTR) {
    }
    ::close(reasonPipe[0]);
    if (got == 0)
        return {};
    return QString::fromLocal8Bit(std::strerror(got == sizeof reason ? reason : EIO));
}

} // namespace rovix::launching
