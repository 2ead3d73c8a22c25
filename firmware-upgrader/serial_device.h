#pragma once

#include <boost/system/error_code.hpp>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <termios.h>

namespace Velkor {
class Message;
}

namespace tovra::details {

// An opened serial device: its descriptor, or the error of the call that
// failed to open or lock it.
struct serial_device_result
{
    int fd = -1;
    boost::system::error_code error;

    explicit operator bool() const { return !error; }
};

// Timing of the serial procedure. The defaults are the product's; tests
// shorten them.
struct serial_timing
{
    int open_retries = 1001;
    std::chrono::milliseconds open_pause{10};
    // How long a whole reply frame may take to arrive.
    std::chrono::milliseconds reply_deadline{100};
    // How often one page is sent before the upgrade gives up: the first page
    // may fail while the bootloader starts, later ones on a flaky line.
    int page_attempts = 6;
};

// One attempt to open the device (without becoming its controlling
// terminal, closed on exec), lock it for this process and set the line up.
serial_device_result make_serial_device(const std::string& path);
// The same with retries; logs the last failure.
serial_device_result try_make_serial_device(const std::string& path, const serial_timing& timing = {});

// The robot's line: 1,152,000 baud both ways, 8 data bits, receiver on,
// modem lines and parity errors ignored, no output or local processing; a
// read waits for one byte, then for a tenth of a second of quiet.
termios robot_line_settings();

// Applies the robot's line settings. Failures are ignored: a pseudo-terminal
// takes these settings, a real port reports nothing useful to act on.
void reset_device(int fd);
// The same settings, keeping what has been received.
void configure_line(int fd);

// Discards bytes received but not read, so that the next read sees only
// the reply to the next request. Output already written is never dropped.
void flush_input(int fd);

// Writes all bytes, resuming after short writes and interrupted calls, then
// waits until they have left.
boost::system::error_code write_all(int fd, const std::uint8_t* data, std::size_t size);
// Sends one message as one frame.
boost::system::error_code write(int fd, const Velkor::Message& message);

// Reads one whole frame (header, then as many payload bytes as it
// announces) into `buffer`, however the bytes are split over reads, until
// the deadline: ETIMEDOUT when it passes, ENOMSG when the announced frame
// does not fit the buffer. `received` tells how many bytes were read.
boost::system::error_code read_frame(int fd, std::uint8_t* buffer, std::size_t capacity,
                                     std::size_t& received, std::chrono::milliseconds deadline);

// Reads and drops bytes until the line has been quiet for `quiet`, or at
// most for `limit`: after a garbled reply the rest of it may still be on
// its way, and a flush alone would leave that rest to the next read.
void drain_input(int fd, std::chrono::milliseconds quiet, std::chrono::milliseconds limit);

// Releases the device: the lock goes with the descriptor.
void close_device(int fd);

} // namespace tovra::details
