#include "sim_session.h"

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
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Starts `argv` with standard output (and error, when `merge_error`) going
// to `out_fd`; returns its process id.
int spawn(const std::vector<std::string>& argv, int out_fd, bool merge_error)
{
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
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
        ::execv(args[0], args.data());
        std::_Exit(127);
    }
    return pid;
}

int wait_exit(int pid, std::chrono::seconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            ::kill(-pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -2;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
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
    fs::copy_file(ROVIX_UPGRADER_PROGRAM, folder_ / "rovix2-firmware-upgrader");

    int pipe_fds[2];
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    std::vector<std::string> argv = {ROVIX_BOOTLOADER_SIM,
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

upgrader_run sim_session::run_upgrader(const std::vector<std::string>& arguments, const std::string& user,
                                       std::chrono::seconds limit)
{
    std::vector<std::string> argv;
    if (!user.empty())
        argv = {"/usr/sbin/runuser", "-u", user, "--"};
    argv.insert(argv.end(), {"/usr/bin/env", "ROVIX_SYSFS_ROOT=" + (folder_ / "fixture/sys").string(),
                             "ROVIX_DEV_ROOT=" + (folder_ / "fixture/dev").string(),
                             (folder_ / "rovix2-firmware-upgrader").string()});
    argv.insert(argv.end(), arguments.begin(), arguments.end());

    const fs::path output = folder_ / "upgrader.out";
    const int out_fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int pid = spawn(argv, out_fd, true);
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
