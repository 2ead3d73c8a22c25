/*
 * Runs a body in a traced child and kills it on entering a chosen system call. The child asks to
 * be traced and stops itself, so the parent can set its options before the body makes any call.
 * The parent then resumes the child with PTRACE_SYSCALL, which stops it at both entry and exit of
 * each call. It counts only entries, forwards other signals, and reads the child's ending through
 * endOf().
 */
#include "SyscallKiller.h"

#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace rovix::test {

namespace {

// The child's exit code when it may not be traced.
constexpr int kNotTraced = 120;
// A system-call stop, told from a signal by PTRACE_O_TRACESYSGOOD.
constexpr int kSyscallStop = SIGTRAP | 0x80;

// A child ended by a signal is Broken. Exit code 120 is read as Untraceable, also when the body
// itself returned 120.
SyscallKiller::Outcome endOf(int status, int* exitCode)
{
    if (!WIFEXITED(status))
        return SyscallKiller::Outcome::Broken;
    *exitCode = WEXITSTATUS(status);
    return *exitCode == kNotTraced ? SyscallKiller::Outcome::Untraceable : SyscallKiller::Outcome::Finished;
}

} // namespace

SyscallKiller::Outcome SyscallKiller::run(const std::function<int()>& body, int n, int* exitCode)
{
    const pid_t child = ::fork();
    if (child < 0)
        return Outcome::Broken;
    if (child == 0) {
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            ::_exit(kNotTraced);
        ::raise(SIGSTOP);
        ::_exit(body());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return Outcome::Broken;
    if (!WIFSTOPPED(status))
        return endOf(status, exitCode);
    // EXITKILL ends the child if the tracer dies, and TRACESYSGOOD sets bit 0x80 on system-call
    // stops so they differ from SIGTRAP.
    if (::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        return Outcome::Untraceable;
    }
    int calls = 0;
    bool inCall = false;
    int signal = 0;
    for (;;) {
        // Passing the pending signal on resume delivers it to the child, so SIGXFSZ still takes
        // effect.
        if (::ptrace(PTRACE_SYSCALL, child, nullptr, reinterpret_cast<void*>(long(signal))) != 0)
            return Outcome::Broken;
        signal = 0;
        if (::waitpid(child, &status, 0) != child)
            return Outcome::Broken;
        if (!WIFSTOPPED(status))
            return endOf(status, exitCode);
        if (WSTOPSIG(status) != kSyscallStop) {
            // A signal for the child (SIGXFSZ past a limit): it gets it.
            signal = WSTOPSIG(status);
            continue;
        }
        // Entry and exit stops alternate, so inCall counts only entries. With n 3, the stops run
        // entry 1, exit 1, entry 2, exit 2, and the child is killed at entry 3.
        if (!inCall && ++calls == n) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return Outcome::Killed;
        }
        inCall = !inCall;
    }
}

} // namespace rovix::test
