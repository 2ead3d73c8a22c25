#include "rovix2_fwupgrade_impl.h"

#include "hex_error_category.h"
#include "log.h"
#include "msg/BootloaderMessages.h"
#include "msg/ControlMessages.h"

#include <algorithm>
#include <thread>

#define FW_LOG(lvl, ...) tovra::log(spdlog::level::lvl, __FILE__, __LINE__, __VA_ARGS__)

namespace tovra {

namespace details {

namespace {

using boost::system::errc::make_error_code;
namespace errc = boost::system::errc;

using Velkor::Message;

// An acknowledgement: the header, then its 16-bit code.
constexpr std::size_t ack_size = Message::headerSize + sizeof(std::uint16_t);
// A page's bytes go out in pieces of this many bytes.
constexpr std::size_t write_piece = 64;
// Before a page is sent again, the rest of a garbled reply must be gone.
constexpr std::chrono::milliseconds recovery_quiet{30};
constexpr std::chrono::milliseconds recovery_drain_limit{500};

std::uint16_t ask_node_id(int fd, const serial_timing& timing)
{
    FW_LOG(trace, "Trying to get the node id...");
    flush_input(fd);
    write(fd, Velkor::GetDescription{});
    std::uint16_t node_id = 0;
    if (!write(fd, Velkor::ListNodes{})) {
        std::uint8_t reply[64] = {};
        std::size_t received = 0;
        const auto error = read_frame(fd, reply, sizeof reply, received, timing.reply_deadline);
        if (error && received < Message::headerSize)
            FW_LOG(err, "List nodes {}", error.message());
        // The source of the first frame that answers is the robot's node id.
        if (received >= Message::headerSize)
            node_id = Message::frameField(reply, Message::sourceOffset);
    }
    FW_LOG(info, "Node Id is now {}", node_id);
    return node_id;
}

// The bootloader's first reply may describe its flash.
std::optional<bootloader_flash> reboot(int fd, std::uint16_t node_id, const serial_timing& timing)
{
    FW_LOG(info, "Reboot...");
    flush_input(fd);
    Velkor::Reboot command;
    command.dest = node_id;
    write(fd, command);
    // The bootloader's first reply may already be on its way: keep it.
    configure_line(fd);
    // Waits for the bootloader to start and describe itself. A frame of
    // another type is a late answer of the firmware (the node listing's
    // reply can come after the description's): passed over while time is
    // left.
    const auto until = std::chrono::steady_clock::now() + timing.reply_deadline;
    std::uint8_t reply[64] = {};
    std::size_t received = 0;
    boost::system::error_code error;
    std::optional<bootloader_flash> flash;
    while (!flash) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        error = read_frame(fd, reply, sizeof reply, received, std::max(left, std::chrono::milliseconds(0)));
        if (error)
            break;
        flash = bootloader_flash_from_reply(reply, received);
    }
    FW_LOG(info, "Reading: {} - {}\n", received, error.message());
    return flash;
}

// Tells the bootloader to start the firmware in flash.
boost::system::error_code leave_bootloader(int fd)
{
    FW_LOG(info, "Sending reset");
    flush_input(fd);
    // The write returns once the frame has left (the output is drained), so
    // closing the device cannot cut it off.
    const auto error = write(fd, Velkor::BootloaderReset{});
    reset_device(fd);
    close_device(fd);
    return error;
}

boost::system::error_code send_page(int fd, std::size_t position, std::uint32_t number,
                                    const std::vector<std::uint8_t>& bytes, const serial_timing& timing)
{
    FW_LOG(info, "Sending page {}", position);
    FW_LOG(info, "[Firmware update] {} : Sending page {}", 1, number);
    // Whatever the line still holds answers an earlier request.
    flush_input(fd);
    Velkor::BootloaderWritePage header;
    header.dest = 1;
    header.pageNumber = static_cast<std::uint16_t>(number);
    write(fd, header);

    // At most one piece in flight, so a slow device never sees a burst.
    for (std::size_t sent = 0; sent < bytes.size(); sent += write_piece) {
        const std::size_t size = std::min(write_piece, bytes.size() - sent);
        if (auto error = write_all(fd, bytes.data() + sent, size)) {
            FW_LOG(info, "Writting chunk {}/{} failed: {}", sent, bytes.size(), error.message());
            return error;
        }
    }

    FW_LOG(trace, "Wait ack {}", number);
    std::uint8_t ack[16] = {};
    std::size_t received = 0;
    // A whole frame of another type is a late answer to something else:
    // it is passed over while time is left.
    const auto until = std::chrono::steady_clock::now() + timing.reply_deadline;
    boost::system::error_code error;
    bool passed_over = false;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        error = read_frame(fd, ack, sizeof ack, received, std::max(left, std::chrono::milliseconds(0)));
        if (error || Message::frameField(ack, Message::typeOffset) == Velkor::VELKOR_MESSAGE_BOOTLOADER_ACK)
            break;
        passed_over = true;
    }
    // Only other messages came: that is the failure to tell.
    if (error == errc::timed_out && passed_over)
        error = make_error_code(errc::no_message);
    // The acknowledgement's payload is its code: a whole frame too short to
    // hold one acknowledges nothing.
    if (!error && received < ack_size)
        error = make_error_code(errc::no_message);
    if (!error) {
        const std::uint16_t code = Message::frameField(ack, Message::headerSize);
        FW_LOG(info, "VELKOR_MESSAGE_BOOTLOADER_ACK: 0x{:x}", code);
        // The bootloader says the page is not in flash: send it again.
        if (code != Velkor::BootloaderAck::SUCCESS)
            error = make_error_code(errc::io_error);
    }
    if (error)
        FW_LOG(trace, "Ack failed : {}", error.message());
    return error;
}

} // namespace

std::optional<bootloader_flash> bootloader_flash_from_reply(const std::uint8_t* frame, std::size_t size)
{
    // A whole frame of the description's type with exactly its three 16-bit
    // fields, so that reading them cannot throw.
    constexpr std::size_t payload_size = 3 * sizeof(std::uint16_t);
    if (size != Message::headerSize + payload_size ||
        Message::frameField(frame, Message::lengthOffset) != payload_size ||
        Message::frameField(frame, Message::typeOffset) != Velkor::VELKOR_MESSAGE_BOOTLOADER_DESCRIPTION)
        return std::nullopt;
    Velkor::BootloaderDescription description;
    Velkor::Message::SerializationBuffer payload;
    payload.rawData.assign(frame + Message::headerSize, frame + size);
    description.deserializeSpecific(payload);
    return bootloader_flash{description.pageSize, description.pagesStart, description.pagesCount};
}

bool pages_fit(const firmware_page_list& pages, const bootloader_flash& flash)
{
    const std::uint32_t end = std::uint32_t{flash.first_page} + flash.page_count;
    return std::all_of(pages.begin(), pages.end(), [&](const auto& page) {
        return flash.page_size == page.second.size() && page.first >= flash.first_page && page.first < end;
    });
}

firmware_page_list to_page_list(const hex_pages& pages)
{
    return firmware_page_list(pages.begin(), pages.end());
}

const std::pair<std::uint32_t, std::vector<std::uint8_t>>*
first_unaddressable_page(const firmware_page_list& pages)
{
    auto it = std::find_if(pages.begin(), pages.end(), [](const auto& page) { return page.first > 0xFFFF; });
    return it == pages.end() ? nullptr : &*it;
}

robot_state upgrade_rovix2_serial_endpoint(const std::string& path, const firmware_page_list& pages,
                                           std::uint16_t node_id, const upgrade_progress_callback& callback,
                                           std::uint32_t options, const serial_timing& timing)
{
    // A page number is 16 bits on the wire: a higher one would overwrite a
    // low page.
    if (const auto* page = first_unaddressable_page(pages)) {
        FW_LOG(err, "Page {} is beyond the bootloader's 16-bit page numbers", page->first);
        callback(make_error_code(errc::value_too_large), 0, false);
        return robot_state::untouched;
    }

    // Opening waits for the device itself: it retries while the node is
    // missing or another process holds it, and sets the line up once open.
    auto device = try_make_serial_device(path, timing);
    if (!device) {
        callback(device.error, 0, false);
        return robot_state::untouched;
    }
    int fd = device.fd;

    const bool no_reboot = options & firmware_update_no_reboot;
    if (node_id == 0 && !no_reboot)
        node_id = ask_node_id(fd, timing);
    std::optional<bootloader_flash> flash;
    if (no_reboot)
        reset_device(fd);
    else
        flash = reboot(fd, node_id, timing);

    if (flash) {
        FW_LOG(info, "Bootloader: {} pages of size {} starting at page {}", flash->page_count,
               flash->page_size, flash->first_page);
        // Writing a page the robot does not have would fail only after the
        // pages above it had replaced part of the firmware.
        if (!pages_fit(pages, *flash)) {
            FW_LOG(err,
                   "The image takes pages {} to {} of {} bytes; the robot's flash has {} pages of {} bytes "
                   "from page {}",
                   pages.front().first, pages.back().first, flash_page_size, flash->page_count,
                   flash->page_size, flash->first_page);
            const auto reset_error = leave_bootloader(fd);
            callback(make_error_code(errc::value_too_large), 0, false);
            return reset_error ? robot_state::in_bootloader : robot_state::current_firmware_restarted;
        }
    }

    const std::size_t count = pages.size();
    std::size_t done = 0;
    int attempts = 0;
    FW_LOG(info, "Sending pages...");
    while (done < count) {
        const std::size_t position = count - 1 - done;
        const auto& [number, bytes] = pages[position];
        const auto error = send_page(fd, position, number, bytes, timing);
        if (!error) {
            callback({}, static_cast<double>(done) / static_cast<double>(count), false);
            ++done;
            attempts = 0;
            continue;
        }
        FW_LOG(err, "Fail to send page {}", position);
        close_device(fd);
        if (++attempts >= timing.page_attempts) {
            FW_LOG(err, "Giving up on page {} after {} attempts", position, attempts);
            callback(error, 0, false);
            return robot_state::in_bootloader;
        }
        device = try_make_serial_device(path, timing);
        if (!device) {
            callback(device.error, 0, false);
            return robot_state::in_bootloader;
        }
        fd = device.fd;
        drain_input(fd, recovery_quiet, recovery_drain_limit);
        FW_LOG(info, "Sending pages...");
    }

    if (const auto reset_error = leave_bootloader(fd)) {
        // Every page is in flash, but the robot stays in its bootloader:
        // not a finished upgrade.
        FW_LOG(err, "Sending reset failed: {}", reset_error.message());
        callback(reset_error, 0, false);
        return robot_state::written_not_reset;
    }
    callback({}, 1.0, true);
    return robot_state::upgraded;
}

} // namespace details

void upgrade_rovix2_endpoint(const std::string& path, boost::asio::const_buffer hex, std::uint16_t node_id,
                             upgrade_progress_callback callback, std::uint32_t options)
{
    // The caller's buffer may be gone once this returns.
    std::string text(static_cast<const char*>(hex.data()), hex.size());
    std::thread([path, text = std::move(text), node_id, callback = std::move(callback), options]() mutable {
        auto pages = details::extract_pages_from_hex(std::move(text));
        if (!pages) {
            // A well-formed image that no bootloader can take fails as the
            // procedure would refuse it; any other is a file that cannot be
            // read.
            const auto error =
                pages.error() == details::hex_beyond_page_numbers
                    ? boost::system::errc::make_error_code(boost::system::errc::value_too_large)
                    : details::make_error_code(static_cast<details::hex_error>(pages.error()));
            callback(error, 0, false);
            return;
        }
        details::upgrade_rovix2_serial_endpoint(path, details::to_page_list(pages.value()), node_id, callback,
                                                options);
    }).detach();
}

} // namespace tovra
