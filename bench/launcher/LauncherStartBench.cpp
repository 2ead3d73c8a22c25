// Start-up of the installed RovixLauncher on a private X server: the time
// from its process start to its first frame, and its resident memory then.
//
// The first frame is seen from outside, the way a user sees it: the X
// server is polled every kPoll for a viewable window of at least the
// launcher's minimum size whose pixels show the home screen (its background
// colour in a corner, and the logo drawn across the logo's row). The figure
// therefore includes up to one poll interval and one X round trip on top of
// the launcher's own work. The launcher's CPU time until then (cpu_ms) and
// its resident memory then (rss_MiB) are reported beside it. Each run starts the launcher afresh (with its
// device manager, the simulator with two robots), measures, then closes
// its window politely and waits for it and its device manager to end.
#include "BenchFailure.h"
#include "XServer.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using rovix::bench::fail;

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800;
constexpr int kMinimumWidth = 1024;
constexpr int kMinimumHeight = 640;
constexpr long kHomeBackground = 0xF4F4F4;
// The home screen's logo: 206 wide, centred, 120 below the top (its content
// is inset by four window margins of 30), 73 high; its middle row.
constexpr int kLogoWidth = 206;
constexpr int kLogoRow = 120 + 73 / 2;
constexpr auto kPoll = 2ms;
constexpr auto kTimeout = 60s;
constexpr int kRuns = 5;

std::string run(const std::string& command)
{
    return std::system(command.c_str()) == 0 ? std::string() : "failed: " + command;
}

// The install tree, its private folders and the X server, made once.
struct Fixture
{
    std::string work;
    std::string root;
    std::string error;
    rovix::bench::XServer x{kScreenWidth, kScreenHeight};

    Fixture()
    {
        char pattern[] = "/tmp/rovix-launcher-bench-XXXXXX";
        work = mkdtemp(pattern);
        root = work + "/root";
        // Another complete build may be measured instead of this one.
        const char* other = std::getenv("ROVIX_BENCH_BUILD_DIR");
        const std::string build = other && *other ? other : BUILD_DIR;
        error = run("'" CMAKE_COMMAND_PATH "' --install '" + build + "' --prefix '" + root + "' >/dev/null");
        if (error.empty())
            error = run("mkdir -p '" + work + "/home/.config' && mkdir -m 700 '" + work + "/runtime'");
    }
    ~Fixture() { run("rm -rf '" + work + "'"); }

    std::string launcher() const { return root + "/bin/RovixLauncher"; }
    std::string deviceManager() const { return root + "/Helpers/rovix-device-manager"; }
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

pid_t startLauncher(const Fixture& f)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    for (const char* name : {"LD_PRELOAD", "ROVIX_DM_PASSWORD", "QT_LOGGING_RULES"})
        unsetenv(name);
    setenv("DISPLAY", f.x.name().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("HOME", (f.work + "/home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (f.work + "/home/.config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (f.work + "/runtime").c_str(), 1);
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    setenv("DBUS_SYSTEM_BUS_ADDRESS", ("unix:path=" + f.work + "/no-bus").c_str(), 1);
    setenv("ROVIX_DM_SIM_OPTIONS",
           "--no-zeroconf --robot '{6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70},type=usb,name=Blue Rovix' "
           "--robot '{0c9f4b2e-5d3a-4e8b-8f1c-7a6b5c4d3e21},type=simulated,name=Sim'",
           1);
    const int log = open((f.work + "/launcher.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    dup2(log, STDOUT_FILENO);
    dup2(log, STDERR_FILENO);
    execl(f.launcher().c_str(), f.launcher().c_str(), static_cast<char*>(nullptr));
    _exit(127);
}

std::vector<pid_t> pidsOf(const std::string& program)
{
    std::vector<pid_t> pids;
    DIR* proc = opendir("/proc");
    while (dirent* entry = proc ? readdir(proc) : nullptr) {
        char target[4096];
        const std::string link = std::string("/proc/") + entry->d_name + "/exe";
        const ssize_t size = readlink(link.c_str(), target, sizeof target - 1);
        if (size > 0 && std::string(target, size_t(size)) == program)
            pids.push_back(pid_t(std::atoi(entry->d_name)));
    }
    if (proc)
        closedir(proc);
    return pids;
}

double residentMiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    }
    return -1;
}

// CPU time the process has used so far (user and system): unlike the
// wall-clock figure, it does not grow when other programs load the machine.
double cpuMilliseconds(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t end = text.rfind(')');
    if (end == std::string::npos)
        return -1;
    std::istringstream fields(text.substr(end + 2));
    std::string field;
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i >= 14)
            ticks += std::atof(field.c_str());
    }
    return ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

bool exited(pid_t pid, Clock::duration within)
{
    const auto deadline = Clock::now() + within;
    while (Clock::now() < deadline) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

void LauncherFirstFrame(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.error.empty())
        return fail(state, f.error);
    for (auto _ : state) {
        const auto start = Clock::now();
        const pid_t launcher = startLauncher(f);
        Window window = 0;
        bool shown = false;
        while (!shown && Clock::now() - start < kTimeout && waitpid(launcher, nullptr, WNOHANG) == 0) {
            int width = 0;
            window = f.x.findWindow(kMinimumWidth, kMinimumHeight, &width);
            shown = window && f.x.pixel(window, 10, 10) == kHomeBackground &&
                    f.x.rowDiffers(window, (width - kLogoWidth) / 2, (width + kLogoWidth) / 2, kLogoRow,
                                   kHomeBackground);
            if (!shown)
                std::this_thread::sleep_for(kPoll);
        }
        const auto firstFrame = Clock::now();
        if (!shown) {
            kill(launcher, SIGKILL);
            waitpid(launcher, nullptr, 0);
            return fail(state, "no first frame of the home screen within the time-out");
        }
        state.SetIterationTime(std::chrono::duration<double>(firstFrame - start).count());
        state.counters["rss_MiB"] = residentMiB(launcher);
        state.counters["cpu_ms"] = cpuMilliseconds(launcher);

        // A real start-up: its device manager runs too.
        const auto managerDeadline = Clock::now() + kTimeout;
        while (pidsOf(f.deviceManager()).empty() && Clock::now() < managerDeadline)
            std::this_thread::sleep_for(10ms);
        const bool managerStarted = !pidsOf(f.deviceManager()).empty();

        f.x.closePolitely(window);
        const bool ended = exited(launcher, kTimeout);
        if (!ended) {
            kill(launcher, SIGKILL);
            waitpid(launcher, nullptr, 0);
        }
        const std::vector<pid_t> leftovers = pidsOf(f.deviceManager());
        for (pid_t pid : leftovers)
            kill(pid, SIGKILL);
        if (!managerStarted)
            return fail(state, "the launcher did not start its device manager");
        if (!ended)
            return fail(state, "the launcher did not end after its window was closed");
        if (!leftovers.empty())
            return fail(state, "a device manager outlived the launcher");
    }
}

double minimum(const std::vector<double>& v)
{
    return *std::min_element(v.begin(), v.end());
}
double maximum(const std::vector<double>& v)
{
    return *std::max_element(v.begin(), v.end());
}

BENCHMARK(LauncherFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(kRuns)
    ->ComputeStatistics("min", minimum)
    ->ComputeStatistics("max", maximum);

// The launcher's device manager takes the fixed port 8596: where the
// system allows it, run in a network namespace of our own, so that no
// other program meets it there.
void isolateNetwork(char** argv)
{
    if (const char* inside = std::getenv("ROVIX_BENCH_NETNS"); inside && std::string(inside) == "1") {
        if (std::system("ip link set lo up") != 0)
            std::exit(1);
        return;
    }
    if (std::system("unshare -rn true 2>/dev/null") != 0)
        return;
    setenv("ROVIX_BENCH_NETNS", "1", 1);
    std::vector<char*> args{const_cast<char*>("unshare"), const_cast<char*>("-rn")};
    for (char** arg = argv; *arg; ++arg)
        args.push_back(*arg);
    args.push_back(nullptr);
    execvp("unshare", args.data());
}

} // namespace

int main(int argc, char** argv)
{
    isolateNetwork(argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return rovix::bench::exitStatus();
}
