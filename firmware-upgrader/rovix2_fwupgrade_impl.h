#pragma once

#include "hex_reader.h"
#include "robot_state.h"
#include "serial_device.h"

#include <boost/asio/buffer.hpp>
#include <boost/system/error_code.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tovra {

// Flag word of an upgrade.
enum firmware_update_options : std::uint32_t
{
    firmware_update_default = 0,
    // The robot already runs its bootloader (for instance because the
    // firmware is broken): do not ask for its node id or reboot it.
    firmware_update_no_reboot = 1u << 0,
};

// Called after each acknowledged page (progress k / N) and exactly once more
// at the end, with done or with an error.
using upgrade_progress_callback = std::function<void(boost::system::error_code, double progress, bool done)>;

// Pages in ascending page number.
using firmware_page_list = std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>>;

namespace details {

// The flash that a bootloader says it has, in its first reply after the
// reboot.
struct bootloader_flash
{
    std::uint16_t page_size = 0;
    std::uint16_t first_page = 0;
    std::uint16_t page_count = 0;
};

// The description in a reply frame, when the frame is one.
std::optional<bootloader_flash> bootloader_flash_from_reply(const std::uint8_t* frame, std::size_t size);
// Whether the bootloader has every page of the list, pages of our size
// included.
bool pages_fit(const firmware_page_list& pages, const bootloader_flash& flash);

firmware_page_list to_page_list(const hex_pages& pages);
// The first page whose number does not fit the 16 bits of a page write
// frame, or nullptr.
const std::pair<std::uint32_t, std::vector<std::uint8_t>>*
first_unaddressable_page(const firmware_page_list& pages);

// Flashes the pages through the robot's bootloader on the serial device at
// `path`, highest page first. Blocks until done; reports through
// `callback`, which must not be empty. A node id of 0 is asked of the robot.
// An image with pages that the bootloader says it lacks is refused before
// the first page. Returns what the robot is left running.
robot_state upgrade_rovix2_serial_endpoint(const std::string& path, const firmware_page_list& pages,
                                           std::uint16_t node_id, const upgrade_progress_callback& callback,
                                           std::uint32_t options, const serial_timing& timing = {});

} // namespace details

// Cuts the HEX text into pages and flashes them on a thread of its own; the
// callback runs on that thread. The text is copied before this returns. Text
// that is not a HEX image fails with an error of hex_category().
void upgrade_rovix2_endpoint(const std::string& path, boost::asio::const_buffer hex, std::uint16_t node_id,
                             upgrade_progress_callback callback, std::uint32_t options);

} // namespace tovra
