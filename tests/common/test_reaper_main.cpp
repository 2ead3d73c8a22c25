// rovix-test-reaper PROGRAM [ARGUMENT...]: runs one test and fails it when
// something it started outlives it.
//
// This program is the reaper of everything below it (a child subreaper): a
// process the test started whose parent ends becomes this program's child,
// wherever its program file is and whether or not that file still exists.
// Once the test has ended and what it started has had a short grace to end
// as well, whatever still runs below this program is named, killed by
// process id, and fails the test. Processes that were running before the
// test (the DNS-SD responder of scripts/test-services, other people's
// programs) are never below it, so they are never looked at.
//
// The test gets the signal mask and dispositions this program got, and the
// usual ending signals sent to this program; it exits as the test did.
#include "ProcessTree.h"

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

// How long what the test started may take to end after the test itself: a
// process told to end just before the test returned may still be ending.
constexpr std::chrono::seconds kGrace{10};
// The status of a test that passed but left a process running.
constexpr int kOutlivedStatus = 1;
// The status when the test could not be run at all.
constexpr int kNotRunStatus = 127;
constexpr int kForwardedSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

volatile sig_atomic_t testPid = 0;

void forward(int signal)
{
    if (testPid > 0)
        ::kill(pid_t(testPid), signal);
}

// Reaps every child that has ended; true while children remain.
bool reapEnded()
{
    for (;;) {
        const pid_t pid = ::waitpid(-1, nullptr, WNOHANG);
        if (pid > 0)
            continue;
        if (pid < 0 && errno == EINTR)
            continue;
        return pid == 0;
    }
}

// Waits, reaping, until no child remains or the grace is over; true when
// children remain. `childEnded` is the blocked SIGCHLD: every end of a child
// raises it, and a child's children become this program's at its end.
bool childrenAfterGrace(const sigset_t& childEnded)
{
    const Clock::time_point deadline = Clock::now() + kGrace;
    while (reapEnded()) {
        const auto left = deadline - Clock::now();
        if (left <= Clock::duration::zero())
            return true;
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
        const timespec wait{
            time_t(seconds.count()),
            long(std::chrono::duration_cast<std::chrono::nanoseconds>(left - seconds).count())};
        ::sigtimedwait(&childEnded, nullptr, &wait);
    }
    return false;
}

// Names and kills, by process id, everything below this program.
void endOutliving()
{
    const pid_t self = ::getpid();
    for (pid_t pid : ProcessTree::descendantsOf(self))
        std::fprintf(stderr, "rovix-test-reaper: outlived the test: pid %d: %s\n", int(pid),
                     ProcessTree::describe(pid).c_str());
    // Only children get the signal: their ids cannot go to another process
    // before they are reaped here. Their own children come next, as this
    // program's.
    for (std::vector<pid_t> children = ProcessTree::childrenOf(self); !children.empty();
         children = ProcessTree::childrenOf(self)) {
        for (pid_t child : children)
            ::kill(child, SIGKILL);
        for (pid_t child : children)
            while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
            }
    }
}

// Ends this program as the test ended.
int exitAs(int status)
{
    if (!WIFSIGNALED(status))
        return WEXITSTATUS(status);
    const int signal = WTERMSIG(status);
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    return 128 + signal;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: rovix-test-reaper PROGRAM [ARGUMENT...]\n");
        return kNotRunStatus;
    }
    if (::prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) {
        std::fprintf(stderr, "rovix-test-reaper: cannot reap what the test starts: %s\n",
                     std::strerror(errno));
        return kNotRunStatus;
    }
    // Ends of children are waited for here, whatever this program got.
    struct sigaction childDefault = {};
    childDefault.sa_handler = SIG_DFL;
    struct sigaction inheritedChild = {};
    ::sigaction(SIGCHLD, &childDefault, &inheritedChild);
    sigset_t childEnded;
    sigemptyset(&childEnded);
    sigaddset(&childEnded, SIGCHLD);
    sigset_t inherited;
    ::sigprocmask(SIG_BLOCK, &childEnded, &inherited);

    const pid_t test = ::fork();
    if (test < 0) {
        std::perror("rovix-test-reaper: fork");
        return kNotRunStatus;
    }
    if (test == 0) {
        ::sigaction(SIGCHLD, &inheritedChild, nullptr);
        ::sigprocmask(SIG_SETMASK, &inherited, nullptr);
        ::execvp(argv[1], argv + 1);
        std::fprintf(stderr, "rovix-test-reaper: cannot run %s: %s\n", argv[1], std::strerror(errno));
        ::_exit(kNotRunStatus);
    }
    testPid = test;
    for (int signal : kForwardedSignals) {
        struct sigaction action = {};
        if (::sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN)
            continue;
        action.sa_handler = forward;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        ::sigaction(signal, &action, nullptr);
    }

    // Reaps what ends while the test runs, as the system's first process
    // would, until the test itself ends.
    int status = 0;
    for (;;) {
        int ended = 0;
        const pid_t pid = ::waitpid(-1, &ended, 0);
        if (pid == test) {
            status = ended;
            break;
        }
        if (pid < 0 && errno != EINTR) {
            std::perror("rovix-test-reaper: waitpid");
            return kNotRunStatus;
        }
    }
    testPid = 0;

    if (!childrenAfterGrace(childEnded))
        return exitAs(status);
    std::fprintf(stderr,
                 "rovix-test-reaper: the test left processes running %lld s after it ended; they fail it\n",
                 static_cast<long long>(kGrace.count()));
    endOutliving();
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return kOutlivedStatus;
    return exitAs(status);
}
