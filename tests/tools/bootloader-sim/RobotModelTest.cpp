/*
 * Drives robot_model with hand-built frames and checks what it sends back, what it stores in its
 * flash and when it is in its bootloader. frame_bytes and page_write build the input, and the
 * Robot fixture keeps every frame the model sends and can split the input into reads of any size.
 * The tests cover the answers given outside the bootloader, page writes over differing read sizes,
 * acknowledgement faults that strike once or always, and a line lost in the middle of a page.
 */
#include "robot_model.h"

#include <gtest/gtest.h>

using namespace bootloader_sim;
using bytes = std::vector<std::uint8_t>;

namespace {

// The header is three little-endian 16-bit words (payload length, source and type), followed by
// the payload. For example, a two-byte payload of type 0xA011 from source 0 starts 02 00 00 00 11
// A0.
bytes frame_bytes(std::uint16_t type, const bytes& payload, std::uint16_t source = 0)
{
    bytes out = {std::uint8_t(payload.size()), std::uint8_t(payload.size() >> 8),
                 std::uint8_t(source),         std::uint8_t(source >> 8),
                 std::uint8_t(type),           std::uint8_t(type >> 8)};
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

bytes page_write(std::uint16_t page, std::uint8_t fill)
{
    // The length word counts only the four bytes {1, 0, page low, page high}. The page_size fill
    // bytes follow outside the counted payload, so the model must take them after the frame.
    bytes out = frame_bytes(0x8002, {1, 0, std::uint8_t(page), std::uint8_t(page >> 8)});
    out.insert(out.end(), page_size, fill);
    return out;
}

struct Robot
{
    // The send callback appends each frame the model sends to `sent`, and the other two callbacks
    // do nothing. `sent` is declared before `model`, so it is built first and destroyed last, and
    // it outlives the callback that writes to it.
    explicit Robot(robot_settings settings = {})
        : model(
              settings, [this](bytes b) { sent.push_back(std::move(b)); }, [](const std::string&) {},
              [](std::chrono::microseconds) {})
    {}

    // Feeds the bytes in pieces of `piece` bytes, as reads of any size
    // would deliver them.
    void feed(const bytes& data, std::size_t piece = 4096)
    {
        // The last slice holds the remainder. For example, 10 bytes in pieces of 4 are fed as 4, 4
        // and 2.
        for (std::size_t i = 0; i < data.size(); i += piece)
            model.receive(data.data() + i, std::min(piece, data.size() - i));
    }

    std::vector<bytes> sent;
    robot_model model;
};

TEST(BootloaderSim, FirmwareAnswersNodeListingAndRebootsOnlyWhenAddressed)
{
    robot_settings settings;
    settings.node_id = 0x0105;
    Robot robot(settings);
    // A 0xA011 frame is answered with a 0x900C frame from the configured node id that echoes the
    // payload.
    robot.feed(frame_bytes(0xA011, {9, 0}));
    ASSERT_EQ(robot.sent.size(), 1u);
    EXPECT_EQ(robot.sent[0], frame_bytes(0x900C, {9, 0}, 0x0105));

    // With payload {5, 0} the model stays out of the bootloader. The page write that follows gets
    // no answer.
    robot.feed(frame_bytes(0xA00E, {5, 0}));
    EXPECT_FALSE(robot.model.in_bootloader());
    robot.feed(frame_bytes(0x8002, {1, 0, 3, 0}));
    EXPECT_EQ(robot.sent.size(), 1u) << "the firmware takes no pages";

    // With payload {5, 1} the same frame type puts the model in its bootloader.
    robot.feed(frame_bytes(0xA00E, {5, 1}));
    EXPECT_TRUE(robot.model.in_bootloader());
}

TEST(BootloaderSim, PagesArriveWhateverTheReadSizes)
{
    // Every read size, from single bytes up to the whole stream at once, must give the same flash,
    // replies and reset count.
    for (std::size_t piece : {std::size_t(1), std::size_t(5), std::size_t(64), std::size_t(4096)}) {
        robot_settings settings;
        settings.start_in_bootloader = true;
        Robot robot(settings);
        bytes stream = page_write(0x21, 0x11);
        const bytes second = page_write(0x20, 0x22);
        stream.insert(stream.end(), second.begin(), second.end());
        // This 0x8000 frame is the one reset the test expects, and the model leaves the bootloader
        // after it.
        const bytes reset = frame_bytes(0x8000, {0xFF, 0xFF});
        stream.insert(stream.end(), reset.begin(), reset.end());
        robot.feed(stream, piece);

        ASSERT_EQ(robot.model.flash().size(), 2u) << piece;
        EXPECT_EQ(robot.model.flash().at(0x21), bytes(page_size, 0x11));
        EXPECT_EQ(robot.model.flash().at(0x20), bytes(page_size, 0x22));
        // The model sends one 0x8006 acknowledgement from source 1 for each page and none for the
        // reset.
        EXPECT_EQ(robot.sent, std::vector<bytes>(2, frame_bytes(0x8006, {0, 0}, 1)));
        EXPECT_EQ(robot.model.resets(), 1);
        EXPECT_FALSE(robot.model.in_bootloader());
    }
}

TEST(BootloaderSim, AcknowledgementFaultsStrikeOnceOrAlways)
{
    const bytes good = frame_bytes(0x8006, {0, 0}, 1);
    struct Case
    {
        const char* why;
        // Points at the robot_settings member to set, so a single loop covers all three fault
        // kinds.
        fault_times robot_settings::*fault;
        bytes faulty; // what the first page gets; empty when nothing is sent
        bool programmed;
    };
    const Case cases[] = {
        {"lost", &robot_settings::lose_ack, {}, true},
        {"wrong type", &robot_settings::wrong_ack, frame_bytes(0x8005, {0, 0}, 1), true},
        {"error code", &robot_settings::error_ack, frame_bytes(0x8006, {2, 0, 0x00, 0x50}, 1), false},
    };
    for (const auto& c : cases) {
        for (auto times : {fault_times::once, fault_times::always}) {
            robot_settings settings;
            settings.start_in_bootloader = true;
            settings.*c.fault = times;
            Robot robot(settings);
            robot.feed(page_write(0x0A, 1));
            // Only the error-code acknowledgement leaves the page unprogrammed after the first
            // write.
            EXPECT_EQ(robot.model.flash().count(0x0A), c.programmed ? 1u : 0u) << c.why;
            robot.feed(page_write(0x0A, 1));
            // The first write gets the faulty frame. The second gets the good frame after a
            // one-time fault, or the faulty frame again. An empty frame stands for a lost reply
            // and is left out, so a lost reply gives [good] once and nothing always.
            std::vector<bytes> expected;
            if (!c.faulty.empty())
                expected.push_back(c.faulty);
            expected.push_back(times == fault_times::once ? good : c.faulty);
            if (expected.back().empty())
                expected.pop_back();
            EXPECT_EQ(robot.sent, expected) << c.why;
        }
    }
}

TEST(BootloaderSim, LostLineDropsAPartialPage)
{
    robot_settings settings;
    settings.start_in_bootloader = true;
    Robot robot(settings);
    const bytes page = page_write(1, 0x33);
    // The test sends the first 100 bytes of a page, then the line is lost, then the whole page
    // arrives. The flash must hold that page alone, so the partial bytes were dropped rather than
    // taken as the start of the next frame.
    robot.feed(bytes(page.begin(), page.begin() + 100));
    robot.model.line_lost();
    robot.feed(page);
    ASSERT_EQ(robot.model.flash().size(), 1u);
    EXPECT_EQ(robot.model.flash().at(1), bytes(page_size, 0x33));
}

} // namespace
