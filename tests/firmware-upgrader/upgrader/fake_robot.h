#pragma once

// A robot at the far end of a pseudo-terminal, answering from a script.
// The test keeps the terminal open, so the procedure can close and reopen
// it as it would a USB device.

#include "frame_parser.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class fake_robot
{
public:
    using bytes = std::vector<std::uint8_t>;
    // Replies to one received frame, each sent as a separate write, 20 ms
    // apart (so a test can split one frame over several writes).
    using frame_script = std::function<std::vector<bytes>(const bootloader_sim::frame&)>;
    // Replies to one page's raw bytes; `attempt` counts writes of that page
    // from 1.
    using page_script = std::function<std::vector<bytes>(std::uint16_t page, int attempt)>;

    fake_robot(frame_script on_frame, page_script on_page);
    ~fake_robot();

    const std::string& path() const { return path_; }
    std::vector<bootloader_sim::frame> frames() const;
    // The frames once at least `count` have come (or after 10 s): the
    // procedure returns as soon as its last frame has left, which may be
    // before this side has read it.
    std::vector<bootloader_sim::frame> frames(std::size_t count) const;
    // Raw bytes received, by page number, in the order the pages came.
    std::vector<std::pair<std::uint16_t, bytes>> pages() const;
    std::size_t bytes_received() const { return received_; }

    static bytes frame_bytes(std::uint16_t source, std::uint16_t type, const bytes& payload);
    static bytes ack(std::uint16_t code);

private:
    void run();

    int master_ = -1;
    int slave_ = -1;
    std::string path_;
    frame_script on_frame_;
    page_script on_page_;
    mutable std::mutex mutex_;
    mutable std::condition_variable frame_added_;
    std::vector<bootloader_sim::frame> frames_;
    std::vector<std::pair<std::uint16_t, bytes>> pages_;
    std::atomic<std::size_t> received_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};
