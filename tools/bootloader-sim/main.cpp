// Bootloader simulator: stands in for a robot on USB so that the firmware
// upgrader can be run end to end without hardware. It publishes a
// pseudo-terminal as <fixture>/dev/ttyACM0 with matching sysfs entries
// under <fixture>/sys, answers as the robot's firmware and bootloader do,
// logs every frame, and writes the flashed memory to a file.
#include "published_pty.h"
#include "robot_model.h"

#include <boost/program_options.hpp>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iostream>
#include <poll.h>
#include <sys/prctl.h>
#include <thread>
#include <unistd.h>

namespace po = boost::program_options;
using namespace bootloader_sim;
using namespace std::chrono;

namespace {

// With --split-replies, the pause between the two halves of a reply.
constexpr milliseconds split_reply_gap{20};
// While unplugged, how often the time to return is looked at.
constexpr milliseconds unplugged_check{2};
// How long a wait for input lasts before the stop flag is looked at again.
constexpr milliseconds input_check{50};
// When it unplugs, how long the robot waits at most for its last reply to
// be read.
constexpr milliseconds last_reply_read_limit{200};
// One byte at 1152000 baud: 10 bits on the line.
constexpr nanoseconds byte_time{8680};

volatile std::sig_atomic_t stop_requested = 0;

void on_stop_signal(int)
{
    stop_requested = 1;
}

fault_times parse_times(const std::string& text)
{
    if (text == "never")
        return fault_times::never;
    if (text == "once")
        return fault_times::once;
    if (text == "always")
        return fault_times::always;
    throw po::validation_error(po::validation_error::invalid_option_value, "fault", text);
}

// Flash as one binary image from address 0 to the end of the highest
// programmed page; bytes of pages never programmed read 0xFF, as erased
// flash does.
void write_memory(const std::string& path, const robot_model& robot)
{
    if (path.empty())
        return;
    std::vector<char> image;
    if (!robot.flash().empty())
        image.assign((robot.flash().rbegin()->first + std::size_t{1}) * page_size, char(0xFF));
    for (const auto& [number, bytes] : robot.flash())
        std::copy(bytes.begin(), bytes.end(), image.begin() + number * page_size);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(image.data(), std::streamsize(image.size()));
}

void write_all(int fd, const std::uint8_t* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return; // the line is gone; the robot cannot tell
        data += n;
        size -= std::size_t(n);
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::string fixture, memory_path, log_path, lose_ack, wrong_ack, error_ack, short_ack;
    robot_settings settings;
    unsigned node_id = 5, first_page = 0, page_count = 128;
    double programming_delay_ms = 5;
    long long vanish_after = -1;
    long long return_after_ms = -1;
    bool split_replies = false, pace = false, owner_only = false;

    po::options_description options("Bootloader simulator");
    options.add_options()("help,h", "This text")("fixture", po::value(&fixture)->required(),
                                                 "Folder that receives dev/ttyACM0 and the sysfs tree sys/")(
        "memory", po::value(&memory_path),
        "File that receives the flashed memory (at each reset and at exit)")(
        "log", po::value(&log_path),
        "File that receives one line per frame and event (default: standard error)")(
        "node-id", po::value(&node_id)->default_value(5), "Node id that the firmware answers with")(
        "bootloader", po::bool_switch(&settings.start_in_bootloader), "Start in bootloader mode")(
        "first-page", po::value(&first_page)->default_value(0), "First flash page of the bootloader")(
        "pages", po::value(&page_count)->default_value(128), "Number of flash pages of the bootloader")(
        "programming-delay-ms", po::value(&programming_delay_ms)->default_value(5),
        "Time to program one page")("lose-ack", po::value(&lose_ack)->default_value("never"),
                                    "never|once|always: send no acknowledgement")(
        "wrong-ack", po::value(&wrong_ack)->default_value("never"),
        "never|once|always: reply with another type")("error-ack",
                                                      po::value(&error_ack)->default_value("never"),
                                                      "never|once|always: fail programming (code 2)")(
        "short-ack", po::value(&short_ack)->default_value("never"),
        "never|once|always: program nothing and acknowledge with a frame without payload")(
        "split-replies", po::bool_switch(&split_replies), "Send every reply in two writes 20 ms apart")(
        "vanish-after", po::value(&vanish_after),
        "Unplug after receiving this many bytes (and after the reply to them, if any, was read)")(
        "return-after-ms", po::value(&return_after_ms),
        "Plug in again this long after vanishing (default: never)")(
        "pace", po::bool_switch(&pace), "Take and send bytes no faster than the line: 8.68 us per byte")(
        "owner-only", po::bool_switch(&owner_only), "Only the simulator's user may open the terminal");
    try {
        po::variables_map vm;
        po::store(po::parse_command_line(argc, argv, options), vm);
        if (vm.count("help")) {
            std::cout << options << "\n";
            return 0;
        }
        po::notify(vm);
        settings.lose_ack = parse_times(lose_ack);
        settings.wrong_ack = parse_times(wrong_ack);
        settings.error_ack = parse_times(error_ack);
        settings.short_ack = parse_times(short_ack);
    } catch (const po::error& e) {
        std::cerr << e.what() << "\n" << options << "\n";
        return 2;
    }
    if (node_id > 0xFFFF || first_page > 0xFFFF || page_count > 0xFFFF) {
        std::cerr << "--node-id, --first-page and --pages take 16-bit values\n";
        return 2;
    }
    settings.node_id = static_cast<std::uint16_t>(node_id);
    settings.first_page = static_cast<std::uint16_t>(first_page);
    settings.page_count = static_cast<std::uint16_t>(page_count);
    settings.programming_delay =
        duration_cast<microseconds>(duration<double, std::milli>(programming_delay_ms));

    std::ofstream log_file;
    if (!log_path.empty())
        log_file.open(log_path, std::ios::app);
    std::ostream& log_out = log_path.empty() ? std::cerr : log_file;
    // Time stamps in microseconds of the monotonic clock, which other
    // processes on this machine read too: a benchmark can place the robot's
    // events on its own time line.
    auto log_at = [&](steady_clock::time_point at, const std::string& line) {
        log_out << duration_cast<microseconds>(at.time_since_epoch()).count() << " " << line << std::endl;
    };
    auto log = [&](const std::string& line) { log_at(steady_clock::now(), line); };

    struct sigaction action
    {};
    action.sa_handler = on_stop_signal;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    published_pty line(fixture, !owner_only);
    // With --pace the robot keeps its own clock: when the last byte received
    // finished crossing the line, and when its own work (programming a page,
    // sending a reply) is done. Sleeps end late on a busy machine; planning
    // each step from these times instead of from the moment of waking keeps
    // that lateness from adding up, so the simulated robot is as fast as the
    // one it models and never faster.
    auto line_free_at = steady_clock::now();
    auto robot_done_at = line_free_at;
    // The earliest time at which bytes found waiting can have started to
    // cross the line: after the last read that emptied the input.
    steady_clock::time_point waiting_since{};
    if (pace)
        ::prctl(PR_SET_TIMERSLACK, 1UL); // wake for the byte times, not 50 us later
    int replies_sent = 0;
    auto send = [&](std::vector<std::uint8_t> bytes) {
        if (!line.published())
            return;
        ++replies_sent;
        if (pace) {
            // The reply is whole on the computer's side once its last byte
            // has crossed the line.
            robot_done_at = std::max(robot_done_at, line_free_at) + byte_time * bytes.size();
            std::this_thread::sleep_until(robot_done_at);
        }
        if (split_replies && bytes.size() > 1) {
            const std::size_t first = bytes.size() / 2;
            write_all(line.master(), bytes.data(), first);
            std::this_thread::sleep_for(split_reply_gap);
            write_all(line.master(), bytes.data() + first, bytes.size() - first);
        } else {
            write_all(line.master(), bytes.data(), bytes.size());
        }
        // What comes now may answer this reply: it cannot be placed on the
        // line before it is seen.
        waiting_since = steady_clock::time_point::max();
    };
    auto wait = [&](microseconds delay) {
        if (!pace) {
            std::this_thread::sleep_for(delay);
            return;
        }
        // The work starts once what it needs has been received.
        robot_done_at = std::max(robot_done_at, line_free_at) + delay;
        std::this_thread::sleep_until(robot_done_at);
    };
    // With --pace the robot's events carry the robot's time, not the moment
    // a late wake-up got round to them.
    auto robot_log = [&](const std::string& line) {
        log_at(pace ? std::max(line_free_at, robot_done_at) : steady_clock::now(), line);
    };
    robot_model robot(settings, send, robot_log, wait);

    try {
        line.publish();
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    log("plugged in " + line.device_path());
    std::cout << "ready " << line.device_path() << std::endl;

    long long received = 0;
    int resets_written = 0;
    bool returning = false;
    steady_clock::time_point return_at{};
    std::uint8_t buffer[4096];

    while (!stop_requested) {
        if (!line.published()) {
            if (returning && steady_clock::now() >= return_at) {
                line.publish();
                returning = false;
                log("plugged in " + line.device_path());
            } else {
                std::this_thread::sleep_for(unplugged_check);
            }
            continue;
        }
        pollfd pfd{line.master(), POLLIN, 0};
        // Bytes already waiting have been crossing the line behind the ones
        // before, though not before `waiting_since`; bytes waited for came
        // over an idle line.
        const bool line_busy = ::poll(&pfd, 1, 0) > 0 && (pfd.revents & POLLIN);
        if (!line_busy) {
            const int ready = ::poll(&pfd, 1, static_cast<int>(input_check.count()));
            if (ready <= 0 || !(pfd.revents & POLLIN))
                continue;
        }
        std::size_t want = sizeof buffer;
        if (vanish_after >= 0)
            want = std::min<std::size_t>(want, std::size_t(std::max(0LL, vanish_after - received)));
        const auto read_at = steady_clock::now();
        const ssize_t n = want > 0 ? ::read(line.master(), buffer, want) : 0;
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EIO))
            continue;
        const bool unplugs_now = vanish_after >= 0 && n > 0 && received + n >= vanish_after;
        const int replies_before = replies_sent;
        // The upgrader's next bytes wait in its write call until the line
        // is gone: the unplugging falls between the reply to these bytes
        // and anything that follows it, however the two processes run.
        if (unplugs_now)
            line.hold_output();
        if (n > 0) {
            if (pace) {
                line_free_at = std::max(line_free_at, line_busy ? std::min(waiting_since, read_at) : read_at);
                if (std::size_t(n) < want)
                    waiting_since = read_at;
                // Each frame and page reaches the robot when its last byte
                // has crossed the line.
                for (std::size_t at = 0; at < std::size_t(n);) {
                    const std::size_t part =
                        std::min(std::size_t(n) - at, std::max<std::size_t>(1, robot.bytes_to_next_item()));
                    line_free_at += byte_time * part;
                    std::this_thread::sleep_until(line_free_at);
                    robot.receive(buffer + at, part);
                    at += part;
                }
            } else {
                robot.receive(buffer, std::size_t(n));
            }
            received += n;
            if (robot.resets() != resets_written) {
                resets_written = robot.resets();
                write_memory(memory_path, robot);
            }
        }
        if (vanish_after >= 0 && received >= vanish_after) {
            if (replies_sent != replies_before)
                line.wait_until_read(last_reply_read_limit);
            log("unplugged after " + std::to_string(received) + " bytes");
            line.withdraw();
            robot.line_lost();
            vanish_after = -1;
            returning = return_after_ms >= 0;
            return_at = steady_clock::now() + milliseconds(std::max(0LL, return_after_ms));
        }
    }
    write_memory(memory_path, robot);
    log("bytes " + std::to_string(received));
    return 0;
}
