#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace bootloader_sim {

// A pseudo-terminal published in a fixture tree as a USB CDC-ACM robot:
// <root>/dev/ttyACM0 links to the terminal, and <root>/sys holds the sysfs
// entries of a USB device (vendor 0x0617, product 0x000A) with that
// terminal below it. Withdrawing it is unplugging the robot.
class published_pty
{
public:
    // `shared`: any user may open the terminal, as with a udev rule for the
    // robot; otherwise only its owner may, as with a port of the dialout
    // group.
    published_pty(std::filesystem::path root, bool shared);
    ~published_pty();
    published_pty(const published_pty&) = delete;
    published_pty& operator=(const published_pty&) = delete;

    // Opens a new terminal and makes it visible; throws std::runtime_error
    // when the system refuses a terminal.
    void publish();
    // Removes the entries and closes the terminal: the upgrader's open
    // descriptor reads and writes fail from now on.
    void withdraw();
    // Whatever the upgrader writes from now on waits in its write call
    // (until the terminal is withdrawn, when the call fails).
    void hold_output();
    // Waits until the upgrader has read everything sent to it, at most
    // `limit`.
    void wait_until_read(std::chrono::milliseconds limit);

    bool published() const { return master_ >= 0; }
    int master() const { return master_; }
    std::string device_path() const;

private:
    std::filesystem::path root_;
    bool shared_;
    int master_ = -1;
    // Kept open so that the terminal survives the upgrader closing and
    // reopening it, as a USB device does.
    int slave_ = -1;
};

} // namespace bootloader_sim
