#include "sim_session.h"

#include "WithoutPrivileges.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A program to run: the one built with this tree, or the one the
// environment names (a benchmark may run another build's programs).
std::string program(const char* variable, const char* built)
{
    const char* named = std::getenv(variable);
    return named && *named ? named : built;
}

// Starts `argv` with `environment` added to this process's, standard output
// (and error, when `merge_error`) going to `out_fd`, without privileges when
// `unprivileged`; returns its process id.
int spawn(const std::vector<std::string>& argv, int out_fd, bool merge_error,
          const std::vector<std::string>& environment = {}, bool unprivileged = false)
{
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> env;
    for (const auto& e : environment)
        env.push_back(const_cast<char*>(e.c_str()));
    for (char** e = environ; *e; ++e)
        env.push_back(*e);
    env.push_back(nullptr);
    const int pid = ::fork();
    if (pid == 0) {
        // A group of its own, so that a time-out ends every process that
        // the child started (runuser runs the program as its child).
        ::setpgid(0, 0);
        // Nor may a child outlive a test that is killed.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::dup2(out_fd, 1);
        if (merge_error)
            ::dup2(out_fd, 2);
        if (unprivileged && !rovix::test::dropPrivileges()) {
            const char message[] = "cannot give up the privileges\n";
            (void)::write(2, message, sizeof message - 1);
            std::_Exit(126);
        }
        ::execve(args[0], args.data(), env.data());
        std::_Exit(127);
    }
    return pid;
}

// Waits for the child's exit itself, not in steps, so that a timed run ends
// when the program does; kills its group after `limit` (-2).
int wait_exit(int pid, std::chrono::seconds limit)
{
    bool timed_out = false;
    const int handle = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (handle >= 0) {
        pollfd exited{handle, POLLIN, 0};
        int ready = 0;
        do
            ready = ::poll(&exited, 1, static_cast<int>(limit.count() * 1000));
        while (ready < 0 && errno == EINTR);
        timed_out = ready == 0;
        ::close(handle);
    }
    if (timed_out)
        ::kill(-pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (timed_out)
        return -2;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string read_all(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

bool running_as_root()
{
    return ::geteuid() == 0;
}

sim_session::sim_session(const std::vector<std::string>& sim_arguments)
{
    char pattern[] = "/tmp/rovix-fw-e2e-XXXXXX";
    if (!::mkdtemp(pattern))
        throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    // A copy of the program that any user can run, wherever the build is.
    fs::copy_file(program("ROVIX_UPGRADER_PROGRAM", ROVIX_UPGRADER_PROGRAM),
                  folder_ / "rovix2-firmware-upgrader");

    int pipe_fds[2];
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    std::vector<std::string> argv = {program("ROVIX_BOOTLOADER_SIM", ROVIX_BOOTLOADER_SIM),
                                     "--fixture",
                                     (folder_ / "fixture").string(),
                                     "--memory",
                                     (folder_ / "memory.bin").string(),
                                     "--log",
                                     (folder_ / "sim.log").string()};
    argv.insert(argv.end(), sim_arguments.begin(), sim_arguments.end());
    sim_pid_ = spawn(argv, pipe_fds[1], false);
    ::close(pipe_fds[1]);
    std::string line;
    pollfd pfd{pipe_fds[0], POLLIN, 0};
    char c = 0;
    while (line.find('\n') == std::string::npos && ::poll(&pfd, 1, 5000) > 0 &&
           ::read(pipe_fds[0], &c, 1) == 1)
        line += c;
    ::close(pipe_fds[0]);
    if (line.rfind("ready ", 0) != 0)
        throw std::runtime_error("the simulator did not start: " + line);
}

sim_session::~sim_session()
{
    stop();
    std::error_code ec;
    if (!std::getenv("ROVIX_KEEP_E2E"))
        fs::remove_all(folder_, ec);
}

void sim_session::stop()
{
    if (sim_pid_ < 0)
        return;
    ::kill(sim_pid_, SIGTERM);
    wait_exit(sim_pid_, std::chrono::seconds(10));
    sim_pid_ = -1;
}

std::string sim_session::write_file(const std::string& name, const std::string& text)
{
    const fs::path file = folder_ / name;
    std::ofstream(file, std::ios::binary) << text;
    fs::permissions(file, fs::perms::others_read, fs::perm_options::add);
    return file.string();
}

upgrader_run sim_session::run_upgrader(const std::vector<std::string>& arguments, runner who,
                                       std::chrono::seconds limit)
{
    const std::vector<std::string> environment = {"ROVIX_SYSFS_ROOT=" + (folder_ / "fixture/sys").string(),
                                                  "ROVIX_DEV_ROOT=" + (folder_ / "fixture/dev").string()};
    std::vector<std::string> argv;
    if (who == runner::nobody) {
        // runuser passes its own environment on: name the variables again.
        argv = {"/usr/sbin/runuser", "-u", "nobody", "--", "/usr/bin/env"};
        argv.insert(argv.end(), environment.begin(), environment.end());
    }
    argv.push_back((folder_ / "rovix2-firmware-upgrader").string());
    argv.insert(argv.end(), arguments.begin(), arguments.end());

    const fs::path output = folder_ / "upgrader.out";
    const int out_fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int pid = spawn(argv, out_fd, true, environment, who == runner::unprivileged);
    ::close(out_fd);
    upgrader_run run;
    run.exit_code = wait_exit(pid, limit);
    run.output = read_all(output);
    return run;
}

std::vector<std::string> sim_session::log_lines() const
{
    std::istringstream in(read_all(folder_ / "sim.log"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> sim_session::events() const
{
    auto lines = log_lines();
    for (auto& line : lines)
        line.erase(0, line.find(' ') + 1);
    return lines;
}

std::vector<unsigned char> sim_session::memory() const
{
    const std::string bytes = read_all(folder_ / "memory.bin");
    return {bytes.begin(), bytes.end()};
}
