/*
 * Turns parsed frames and page blocks into the robot's behaviour and replies. `bootloader_` picks
 * which of two command sets a frame meets. A page-write frame stores its page number in
 * `pending_page_` and tells the parser that the next 2048 bytes are one raw block; `on_page_bytes`
 * then programs that block into `flash_` or answers with an injected fault. Each reply is framed
 * here and handed to `send_`, and each delay goes through `wait_`, so the caller decides how time
 * passes.
 */
#include "robot_model.h"

#include "msg/MessageTypes.h"

#include <cstdio>

namespace bootloader_sim {

namespace {

// The type ids are the product codec's; the frames themselves are written
// here, apart from it.
constexpr std::uint16_t type_bootloader_reset = Velkor::VELKOR_MESSAGE_BOOTLOADER_RESET;
constexpr std::uint16_t type_bootloader_write_page = Velkor::VELKOR_MESSAGE_BOOTLOADER_WRITE_PAGE;
constexpr std::uint16_t type_bootloader_description = Velkor::VELKOR_MESSAGE_BOOTLOADER_DESCRIPTION;
constexpr std::uint16_t type_bootloader_data_read = Velkor::VELKOR_MESSAGE_BOOTLOADER_PAGE_DATA_READ;
constexpr std::uint16_t type_bootloader_ack = Velkor::VELKOR_MESSAGE_BOOTLOADER_ACK;
constexpr std::uint16_t type_description = Velkor::VELKOR_MESSAGE_DESCRIPTION;
constexpr std::uint16_t type_node_present = Velkor::VELKOR_MESSAGE_NODE_PRESENT;
constexpr std::uint16_t type_get_description = Velkor::VELKOR_MESSAGE_GET_DESCRIPTION;
constexpr std::uint16_t type_reboot = Velkor::VELKOR_MESSAGE_REBOOT;
constexpr std::uint16_t type_list_nodes = Velkor::VELKOR_MESSAGE_LIST_NODES;
// Sent first in the description; as the bytes 9, 0 it also forms the node-present payload.
constexpr std::uint16_t protocol_version = 9;

// Little-endian: 0x1234 goes out as 0x34 then 0x12.
void put16(std::vector<std::uint8_t>& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Reads 0xFFFF when fewer than two bytes remain at `at`, so an empty reboot payload names node
// 0xFFFF.
std::uint16_t get16(const std::vector<std::uint8_t>& in, std::size_t at)
{
    return at + 1 < in.size() ? static_cast<std::uint16_t>(in[at] | in[at + 1] << 8) : 0xFFFF;
}

std::string hex_bytes(const std::vector<std::uint8_t>& bytes)
{
    std::string text;
    char buffer[4];
    for (auto b : bytes) {
        std::snprintf(buffer, sizeof buffer, "%02x", b);
        text += buffer;
    }
    // An empty payload logs as "-" so every line keeps the same number of fields.
    return text.empty() ? "-" : text;
}

std::string hex16(std::uint16_t value)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%04x", value);
    return buffer;
}

} // namespace

robot_model::robot_model(robot_settings settings, send_function send, log_function log, wait_function wait)
    : settings_(settings), send_(std::move(send)), log_(std::move(log)), wait_(std::move(wait)),
      bootloader_(settings.start_in_bootloader)
{}

// The loop drains every complete item. `on_frame` may call `expect_raw` before the next `pop`, so
// the bytes that follow a page write in the same read are taken as its page, not as frames.
void robot_model::receive(const std::uint8_t* data, std::size_t size)
{
    parser_.feed(data, size);
    while (auto item = parser_.pop()) {
        if (auto* f = std::get_if<frame>(&*item))
            on_frame(*f);
        else
            on_page_bytes(std::get<raw_block>(*item).bytes);
    }
}

void robot_model::line_lost()
{
    // `pending` counts received bytes not yet popped, which is the part of a frame or page cut off
    // by the unplugging.
    if (parser_.pending() > 0)
        log_("lost " + std::to_string(parser_.pending()) + " bytes in progress");
    parser_.reset();
}

// Each fault has its own `used` flag, and nothing clears it, so "once" strikes once per run, even
// across resets.
bool robot_model::strikes(fault_times times, bool& used)
{
    if (times == fault_times::always)
        return true;
    if (times == fault_times::once && !used) {
        used = true;
        return true;
    }
    return false;
}

void robot_model::reply(std::uint16_t source, std::uint16_t type, const std::vector<std::uint8_t>& payload)
{
    std::vector<std::uint8_t> bytes;
    // Header of three little-endian 16-bit values: payload length, source, type.
    put16(bytes, static_cast<std::uint16_t>(payload.size()));
    put16(bytes, source);
    put16(bytes, type);
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    log_("tx " + hex16(type) + " src=" + std::to_string(source) + " payload=" + hex_bytes(payload));
    send_(std::move(bytes));
}

void robot_model::on_frame(const frame& f)
{
    log_("rx " + hex16(f.type) + " src=" + std::to_string(f.source) + " payload=" + hex_bytes(f.payload));
    if (!bootloader_) {
        switch (f.type) {
        case type_get_description: {
            std::vector<std::uint8_t> payload;
            const std::string name = "rovix-sim";
            payload.push_back(static_cast<std::uint8_t>(name.size()));
            payload.insert(payload.end(), name.begin(), name.end());
            for (std::uint16_t value :
                 {protocol_version, std::uint16_t(1536), std::uint16_t(32), std::uint16_t(512),
                  std::uint16_t(0), std::uint16_t(0), std::uint16_t(0)})
                put16(payload, value);
            reply(settings_.node_id, type_description, payload);
            break;
        }
        case type_list_nodes:
            // The bytes 9, 0 read as `protocol_version` in little-endian.
            reply(settings_.node_id, type_node_present, {protocol_version, 0});
            break;
        case type_reboot:
            if (get16(f.payload, 0) == settings_.node_id) {
                bootloader_ = true;
                log_("reboot into bootloader");
                // The description follows only after the reboot delay has passed through `wait_`.
                wait_(settings_.reboot_delay);
                std::vector<std::uint8_t> payload;
                for (std::uint16_t value :
                     {std::uint16_t(page_size), settings_.first_page, settings_.page_count})
                    put16(payload, value);
                reply(bootloader_node, type_bootloader_description, payload);
            } else {
                log_("reboot ignored: addressed to node " + std::to_string(get16(f.payload, 0)));
            }
            break;
        default:
            log_("ignored by the firmware");
        }
        return;
    }
    switch (f.type) {
    case type_bootloader_write_page:
        // The payload must be the bootloader node then the page number, four bytes in all.
        // Otherwise no raw block is expected, so the page bytes that follow are parsed as frames.
        if (f.payload.size() != 4 || get16(f.payload, 0) != bootloader_node) {
            log_("bad page write frame");
            return;
        }
        pending_page_ = get16(f.payload, 2);
        parser_.expect_raw(page_size);
        break;
    case type_bootloader_reset:
        log_("reset");
        // `main` writes the memory file each time this count changes.
        ++resets_;
        bootloader_ = false;
        break;
    default:
        log_("ignored by the bootloader");
    }
}

bool robot_model::has_page(std::uint16_t page) const
{
    // Summed in 32 bits: with first page 0xFFC0 and 128 pages, the end 0x10040 would wrap in 16
    // bits and refuse every page.
    return page >= settings_.first_page &&
           std::uint32_t{page} < std::uint32_t{settings_.first_page} + settings_.page_count;
}

// Error 2 carries the failing page's address, as far as 16 bits hold it.
void robot_model::reply_programming_error(const std::string& what)
{
    log_("page " + hex16(pending_page_) + " " + what);
    std::vector<std::uint8_t> payload;
    put16(payload, 2);
    // Page 3 gives 6144; page 40 gives 81920, which the cast leaves as 16384.
    put16(payload, static_cast<std::uint16_t>(pending_page_ * page_size));
    reply(bootloader_node, type_bootloader_ack, payload);
}

void robot_model::on_page_bytes(const std::vector<std::uint8_t>& bytes)
{
    // The 2048 bytes have already been consumed by the parser, so a refused page does not disturb
    // the frames after it.
    if (!has_page(pending_page_)) {
        // No such flash: nothing is programmed.
        reply_programming_error("refused: not in flash");
        return;
    }
    wait_(settings_.programming_delay);
    // Short and error faults strike before the page is stored. Lost and wrong acknowledgements
    // strike after it, so the page is in flash though the upgrader never sees a proper ack.
    if (strikes(settings_.short_ack, short_used_)) {
        log_("page " + hex16(pending_page_) + " not written");
        reply(bootloader_node, type_bootloader_ack, {});
        return;
    }
    if (strikes(settings_.error_ack, error_used_)) {
        reply_programming_error("failed");
        return;
    }
    // Writing a page again replaces its earlier contents.
    flash_[pending_page_] = bytes;
    log_("page " + hex16(pending_page_) + " written");
    if (strikes(settings_.lose_ack, lose_used_)) {
        log_("ack lost");
        return;
    }
    if (strikes(settings_.wrong_ack, wrong_used_)) {
        reply(bootloader_node, type_bootloader_data_read, {0, 0});
        return;
    }
    // Code 0, sent as two bytes, is success.
    reply(bootloader_node, type_bootloader_ack, {0, 0});
}

} // namespace bootloader_sim
