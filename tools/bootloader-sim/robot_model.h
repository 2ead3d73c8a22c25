#pragma once

#include "frame_parser.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bootloader_sim {

constexpr std::size_t page_size = 2048;

// How often a fault strikes: never, on the first chance only, or always.
enum class fault_times
{
    never,
    once,
    always
};

struct robot_settings
{
    std::uint16_t node_id = 5;
    bool start_in_bootloader = false;
    std::chrono::microseconds programming_delay{std::chrono::milliseconds(5)};
    // From the reboot command until the bootloader describes itself.
    std::chrono::microseconds reboot_delay{std::chrono::milliseconds(20)};
    // The flash pages that the bootloader has, as it describes them after a
    // reboot: 128 pages of 2048 bytes from page 0 is a 256 KiB flash.
    std::uint16_t first_page = 0;
    std::uint16_t page_count = 128;
    fault_times lose_ack = fault_times::never;
    fault_times wrong_ack = fault_times::never;
    fault_times error_ack = fault_times::never;
    // The page is not programmed and its acknowledgement is a whole frame
    // without the code.
    fault_times short_ack = fault_times::never;
};

// The robot as its serial line sees it: the firmware answers the node
// listing and the reboot command; the bootloader describes its flash, takes
// page writes (a frame then 2048 raw bytes), programs the pages it has and
// acknowledges each, refuses the others with a programming error, and leaves
// on the reset command.
class robot_model
{
public:
    using send_function = std::function<void(std::vector<std::uint8_t>)>;
    using log_function = std::function<void(const std::string&)>;
    using wait_function = std::function<void(std::chrono::microseconds)>;

    robot_model(robot_settings settings, send_function send, log_function log, wait_function wait);

    void receive(const std::uint8_t* data, std::size_t size);
    // The line went away: a frame or page in progress is lost.
    void line_lost();

    // How many more bytes complete the frame or page being received.
    std::size_t bytes_to_next_item() const { return parser_.missing(); }
    bool in_bootloader() const { return bootloader_; }
    int resets() const { return resets_; }
    // Programmed pages by page number.
    const std::map<std::uint16_t, std::vector<std::uint8_t>>& flash() const { return flash_; }

    static constexpr std::uint16_t bootloader_node = 1;

private:
    void on_frame(const frame& f);
    void on_page_bytes(const std::vector<std::uint8_t>& bytes);
    void reply(std::uint16_t source, std::uint16_t type, const std::vector<std::uint8_t>& payload);
    bool strikes(fault_times times, bool& used);
    bool has_page(std::uint16_t page) const;
    // Acknowledges the pending page with a programming error, logged as `what`.
    void reply_programming_error(const std::string& what);

    robot_settings settings_;
    send_function send_;
    log_function log_;
    wait_function wait_;
    frame_parser parser_;
    bool bootloader_;
    std::uint16_t pending_page_ = 0;
    int resets_ = 0;
    bool lose_used_ = false, wrong_used_ = false, error_used_ = false, short_used_ = false;
    std::map<std::uint16_t, std::vector<std::uint8_t>> flash_;
};

} // namespace bootloader_sim
