#include "serial_device.h"

#include "log.h"
#include "msg/Message.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

#define FW_LOG(lvl, ...) tovra::log(spdlog::level::lvl, __FILE__, __LINE__, __VA_ARGS__)

namespace tovra::details {

namespace {

using Velkor::Message;

// The robot's line: 1152000 baud, 8 data bits; a read returns once a byte has
// come and the line then stayed quiet for VTIME tenths of a second.
constexpr speed_t line_speed = B1152000;
constexpr cc_t read_min_bytes = 1;
constexpr cc_t read_quiet_deciseconds = 1;

boost::system::error_code last_error()
{
    return {errno, boost::system::system_category()};
}

timeval to_timeval(std::chrono::microseconds duration)
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(duration);
    return {static_cast<time_t>(seconds.count()), static_cast<suseconds_t>((duration - seconds).count())};
}

// Waits until what was written has left, so that at most one write's bytes
// are ever in flight to a slow device.
void settle(int fd)
{
    ::tcdrain(fd);
}

} // namespace

void reset_device(int fd)
{
    // Only input is dropped: output may hold a command not yet sent (on a
    // pseudo-terminal, not yet read by the other side).
    if (::tcflush(fd, TCIFLUSH) != 0)
        return;
    configure_line(fd);
}

termios robot_line_settings()
{
    termios settings{};
    settings.c_cflag = CS8 | CREAD | CLOCAL;
    settings.c_iflag = IGNPAR;
    settings.c_cc[VMIN] = read_min_bytes;
    settings.c_cc[VTIME] = read_quiet_deciseconds;
    ::cfsetspeed(&settings, line_speed);
    return settings;
}

void configure_line(int fd)
{
    const termios settings = robot_line_settings();
    if (::tcsetattr(fd, TCSANOW, &settings) != 0)
        return;
    // A pseudo-terminal has no modem lines and refuses this; a real port
    // needs DTR for the robot to talk.
    const int dtr = TIOCM_DTR;
    ::ioctl(fd, TIOCMBIS, &dtr);
    settle(fd);
}

serial_device_result make_serial_device(const std::string& path)
{
    // Non-blocking only while opening, so that a port waiting for a carrier
    // cannot hang the open; the I/O itself blocks with select time-outs.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return {-1, last_error()};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        auto error = last_error();
        ::close(fd);
        return {-1, error};
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        auto error = last_error();
        ::close(fd);
        return {-1, error};
    }
    reset_device(fd);
    return {fd, {}};
}

serial_device_result try_make_serial_device(const std::string& path, const serial_timing& timing)
{
    auto device = make_serial_device(path);
    for (int attempt = 0; !device && attempt < timing.open_retries; ++attempt) {
        // Waits for the device node to appear (after a replug) or for
        // another process to let go of it; neither can be waited on
        // directly, so the open is tried again, a bounded number of times.
        std::this_thread::sleep_for(timing.open_pause);
        device = make_serial_device(path);
    }
    if (!device)
        FW_LOG(err, "Opening device failed: {}", device.error.message());
    return device;
}

void flush_input(int fd)
{
    ::tcflush(fd, TCIFLUSH);
}

boost::system::error_code write_all(int fd, const std::uint8_t* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return last_error();
        if (n == 0)
            return boost::system::errc::make_error_code(boost::system::errc::io_error);
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    settle(fd);
    return {};
}

boost::system::error_code write(int fd, const Velkor::Message& message)
{
    Velkor::Message::SerializationBuffer buffer;
    message.serialize(buffer);
    return write_all(fd, buffer.rawData.data(), buffer.rawData.size());
}

boost::system::error_code read_frame(int fd, std::uint8_t* buffer, std::size_t capacity,
                                     std::size_t& received, std::chrono::milliseconds deadline)
{
    using clock = std::chrono::steady_clock;
    const auto until = clock::now() + deadline;
    received = 0;
    std::size_t wanted = Message::headerSize;
    while (received < wanted) {
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(until - clock::now());
        if (left.count() <= 0)
            return boost::system::errc::make_error_code(boost::system::errc::timed_out);
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        timeval timeout = to_timeval(left);
        const int ready = ::select(fd + 1, &readable, nullptr, nullptr, &timeout);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return last_error();
        if (ready == 0)
            continue; // the loop head reports the time-out
        // Never read past this frame: what follows belongs to the next reply.
        const ssize_t n = ::read(fd, buffer + received, wanted - received);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n < 0)
            return last_error();
        if (n == 0) // the line hung up
            return boost::system::errc::make_error_code(boost::system::errc::io_error);
        received += static_cast<std::size_t>(n);
        if (received == Message::headerSize) {
            wanted = Message::headerSize + Message::frameField(buffer, Message::lengthOffset);
            if (wanted > capacity)
                return boost::system::errc::make_error_code(boost::system::errc::no_message);
        }
    }
    return {};
}

void drain_input(int fd, std::chrono::milliseconds quiet, std::chrono::milliseconds limit)
{
    using clock = std::chrono::steady_clock;
    const auto until = clock::now() + limit;
    std::uint8_t scrap[256];
    while (clock::now() < until) {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        timeval timeout = to_timeval(quiet);
        const int ready = ::select(fd + 1, &readable, nullptr, nullptr, &timeout);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0 || ::read(fd, scrap, sizeof scrap) <= 0)
            return;
    }
}

void close_device(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

} // namespace tovra::details
