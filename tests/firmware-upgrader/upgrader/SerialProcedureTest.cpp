// The bootloader procedure against a scripted robot on a pseudo-terminal.
#include "fake_robot.h"
#include "hex_error_category.h"
#include "hex_text.h"
#include "log_capture.h"
#include "rovix2_fwupgrade_impl.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace tovra;
using bytes = fake_robot::bytes;

namespace {

// One callback invocation of the procedure, recorded so a test can check the sequence of errors,
// progress values and the final done flag.
struct progress_call
{
    boost::system::error_code error;
    double progress;
    bool done;
};

// Few open retries so that failing paths stay quick, and replies given more
// time than on a robot: the scripted robot is a thread of a test that may
// share a busy machine.
details::serial_timing test_timing()
{
    details::serial_timing timing;
    timing.open_retries = 3;
    timing.reply_deadline = std::chrono::milliseconds(500);
    timing.page_attempts = 3;
    return timing;
}

// Runs the serial procedure to its end on the calling thread against the robot's terminal and
// returns every callback call in order; when `state` is given it receives the robot_state the
// procedure returned. With node_id 0 the procedure sends 0xA011 and takes the id from the reply.
std::vector<progress_call> upgrade(const fake_robot& robot, const firmware_page_list& pages,
                                   std::uint32_t options, std::uint16_t node_id = 0,
                                   robot_state* state = nullptr)
{
    std::vector<progress_call> calls;
    const auto left = details::upgrade_rovix2_serial_endpoint(
        robot.path(), pages, node_id,
        [&](boost::system::error_code error, double progress, bool done) {
            calls.push_back({error, progress, done});
        },
        options, test_timing());
    if (state)
        *state = left;
    return calls;
}

// Each page is 2048 bytes filled with the low byte of its number, so a received page can be
// checked against its number; 0x10010 is filled with 0x10.
firmware_page_list pages_numbered(std::vector<std::uint32_t> numbers)
{
    firmware_page_list pages;
    for (auto number : numbers)
        pages.emplace_back(number, bytes(2048, std::uint8_t(number)));
    return pages;
}

// Frame types in arrival order, for comparing whole exchanges.
std::vector<std::uint16_t> types_of(const std::vector<bootloader_sim::frame>& frames)
{
    std::vector<std::uint16_t> types;
    for (const auto& f : frames)
        types.push_back(f.type);
    return types;
}

// After a reboot the bootloader describes itself, once it has started.
std::vector<bytes> bootloader_started(const bootloader_sim::frame& f)
{
    // The first reply is an empty write, so the description frame (source 1, type 0x8004) follows
    // 20 ms after the 0xA00E frame arrives.
    if (f.type == 0xA00E)
        return {bytes{}, fake_robot::frame_bytes(1, 0x8004, {0, 8, 0, 0, 64, 0})};
    return {};
}

// The firmware answers the listing as node 5 and reboots; the bootloader
// acknowledges every page.
std::vector<bytes> well_behaved(const bootloader_sim::frame& f)
{
    // Node 5 is the source of this reply; the node-id test shows the id comes from the source, not
    // from the {9, 0} payload.
    if (f.type == 0xA011)
        return {fake_robot::frame_bytes(5, 0x900C, {9, 0})};
    return bootloader_started(f);
}

// Acknowledges each page write at once with code 0, whatever the page or attempt.
std::vector<bytes> always_ack(std::uint16_t, int)
{
    return {fake_robot::ack(0)};
}

TEST(SerialProcedure, PagesGoHighestFirstWithProgressAfterEachAck)
{
    fake_robot robot(well_behaved, always_ack);
    log_capture log;
    const auto calls = upgrade(robot, pages_numbered({0x10, 0x11, 0x20, 0x21}), firmware_update_default);

    // Four pages give one call each, at 0, 0.25, 0.5 and 0.75, and a final call at 1.0 with done
    // set: five in all.
    ASSERT_EQ(calls.size(), 5u);
    const double expected[] = {0, 0.25, 0.5, 0.75};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(calls[i].error);
        EXPECT_DOUBLE_EQ(calls[i].progress, expected[i]);
        EXPECT_FALSE(calls[i].done);
    }
    EXPECT_FALSE(calls[4].error);
    EXPECT_DOUBLE_EQ(calls[4].progress, 1.0);
    EXPECT_TRUE(calls[4].done);

    std::vector<std::uint16_t> order;
    for (const auto& [number, data] : robot.pages()) {
        order.push_back(number);
        EXPECT_EQ(data, bytes(2048, std::uint8_t(number)));
    }
    // Pages arrive highest first, each with its fill byte intact.
    EXPECT_EQ(order, (std::vector<std::uint16_t>{0x21, 0x20, 0x11, 0x10}));
    // frames(8) waits for all eight frames, since the procedure may return before the robot has
    // read its last one: 0xA000 and 0xA011, then 0xA00E, one 0x8002 per page and 0x8000.
    EXPECT_EQ(types_of(robot.frames(8)),
              (std::vector<std::uint16_t>{0xA000, 0xA011, 0xA00E, 0x8002, 0x8002, 0x8002, 0x8002, 0x8000}));
    EXPECT_EQ(robot.frames().back().payload, (bytes{0xFF, 0xFF}));
    // Messages are matched whole after the tab; page numbers appear in decimal, 0x21 as 33 and
    // 0x10 as 16.
    for (const char* line : {"Sending page 3", "Sending page 0", "[Firmware update] 1 : Sending page 33",
                             "Wait ack 16", "VELKOR_MESSAGE_BOOTLOADER_ACK: 0x0", "Sending reset"})
        EXPECT_TRUE(log.has(line)) << line;
}

TEST(SerialProcedure, NoRebootSendsPagesFirstAndEmptyListOnlyResets)
{
    fake_robot robot(well_behaved, always_ack);
    // With no-reboot only the page frame and the closing 0x8000 go out, and one page gives two
    // callback calls.
    auto calls = upgrade(robot, pages_numbered({7}), firmware_update_no_reboot);
    EXPECT_EQ(types_of(robot.frames(2)), (std::vector<std::uint16_t>{0x8002, 0x8000}));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(calls.back().done);

    fake_robot empty(well_behaved, always_ack);
    // Node id 9 is given, so neither 0xA000 nor 0xA011 is sent; the 0xA00E frame carries 9 low
    // byte first, and an empty list ends with a single call at 1.0, done.
    calls = upgrade(empty, {}, firmware_update_default, 9);
    EXPECT_EQ(types_of(empty.frames(2)), (std::vector<std::uint16_t>{0xA00E, 0x8000}));
    EXPECT_EQ(empty.frames()[0].payload, (bytes{9, 0})) << "a known node id is not asked for";
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_DOUBLE_EQ(calls[0].progress, 1.0);
    EXPECT_TRUE(calls[0].done);
}

TEST(SerialProcedure, NodeIdIsTheSourceOfTheFirstReplyFrame)
{
    struct Case
    {
        const char* why;
        std::vector<bytes> reply;
        std::uint16_t node_id;
    };
    // Source 0x0107 gives payload {0x07, 0x01} in the 0xA00E frame. Five bytes are short of the
    // six-byte header, so the id stays 0; a header split as 3 and 5 bytes over writes 20 ms apart
    // is still joined into one frame from source 5.
    const std::vector<Case> cases = {
        {"node present", {fake_robot::frame_bytes(0x0107, 0x900C, {9, 0})}, 0x0107},
        {"reply of 5 bytes", {bytes{0x0A, 0x00, 0x05, 0x00, 0x0C}}, 0},
        {"header split over two writes", {bytes{0x02, 0x00, 0x05}, bytes{0x00, 0x0C, 0x90, 0x09, 0x00}}, 5},
        {"no reply", {}, 0},
    };
    for (const auto& c : cases) {
        fake_robot robot(
            [&](const bootloader_sim::frame& f) {
                return f.type == 0xA011 ? c.reply : bootloader_started(f);
            },
            always_ack);
        log_capture log;
        upgrade(robot, {}, firmware_update_default);
        const auto frames = robot.frames(4);
        // Every case goes on to the 0xA00E frame and the reset, even when no node id was found.
        ASSERT_EQ(types_of(frames), (std::vector<std::uint16_t>{0xA000, 0xA011, 0xA00E, 0x8000})) << c.why;
        // frames[2] is the 0xA00E frame; its payload is the node id, low byte first.
        EXPECT_EQ(frames[2].payload, (bytes{std::uint8_t(c.node_id), std::uint8_t(c.node_id >> 8)})) << c.why;
        EXPECT_TRUE(log.has("Node Id is now " + std::to_string(c.node_id))) << c.why;
        if (c.reply.empty()) {
            EXPECT_TRUE(log.has("List nodes Connection timed out")) << c.why;
        }
    }
}

TEST(SerialProcedure, OnlyAWholeSuccessfulAcknowledgementWritesAPage)
{
    struct Case
    {
        const char* why;
        std::vector<bytes> first_reply; // to the first write of the page
        int writes;                     // of the page until it is acknowledged
    };
    const bytes ack = fake_robot::ack(0);
    // Page 5 is written first, and only its first write gets first_reply; every other write is
    // acknowledged with code 0. An ack frame is the six-byte header plus a two-byte code, so
    // "header only" stops just before the code.
    const std::vector<Case> cases = {
        {"plain acknowledgement", {ack}, 1},
        {"acknowledgement split over two writes",
         {bytes(ack.begin(), ack.begin() + 3), bytes(ack.begin() + 3, ack.end())},
         1},
        {"a late frame of another type first",
         {fake_robot::frame_bytes(1, 0x8004, {0, 8, 0, 0, 64, 0}), ack},
         1},
        {"no acknowledgement", {}, 2},
        {"another message type", {fake_robot::frame_bytes(1, 0x8005, {0, 0})}, 2},
        {"error code with its address", {fake_robot::frame_bytes(1, 0x8006, {2, 0, 0x00, 0x40})}, 2},
        {"error code 3", {fake_robot::ack(3)}, 2},
        {"header only", {bytes(ack.begin(), ack.begin() + 6)}, 2},
        // Whole frames whose payload is too short to hold a code.
        {"acknowledgement without payload", {bytes{0x00, 0x00, 0x01, 0x00, 0x06, 0x80}}, 2},
        {"acknowledgement with one byte of payload", {bytes{0x01, 0x00, 0x01, 0x00, 0x06, 0x80, 0x00}}, 2},
    };
    for (const auto& c : cases) {
        fake_robot robot(well_behaved, [&](std::uint16_t page, int attempt) {
            return page == 5 && attempt == 1 ? c.first_reply : std::vector<bytes>{fake_robot::ack(0)};
        });
        log_capture log;
        const auto calls = upgrade(robot, pages_numbered({4, 5}), firmware_update_no_reboot);
        ASSERT_FALSE(calls.empty()) << c.why;
        EXPECT_TRUE(calls.back().done) << c.why;
        std::vector<std::uint16_t> order;
        for (const auto& page : robot.pages())
            order.push_back(page.first);
        // writes 2 expects {5, 5, 4}: a first write of page 5 that is not acknowledged is sent
        // again before page 4.
        std::vector<std::uint16_t> expected(std::size_t(c.writes), 5);
        expected.push_back(4);
        EXPECT_EQ(order, expected) << c.why;
        // Retries add no callback calls: two pages still give three.
        EXPECT_EQ(calls.size(), 3u) << c.why << ": one progress call per page";
        if (c.writes > 1) {
            EXPECT_TRUE(log.has("Fail to send page 1")) << c.why;
        }
    }
}

TEST(SerialProcedure, PageFailuresAreBoundedAndEndWithoutReset)
{
    // The page script never replies, so page 2, the higher one, is written page_attempts times (3
    // here) and page 1 never.
    fake_robot robot(well_behaved, [](std::uint16_t, int) { return std::vector<bytes>{}; });
    // Starts from a value the procedure must overwrite, so the check below proves it reported
    // in_bootloader.
    robot_state state = robot_state::upgraded;
    const auto calls = upgrade(robot, pages_numbered({1, 2}), firmware_update_no_reboot, 0, &state);
    EXPECT_EQ(state, robot_state::in_bootloader);
    ASSERT_EQ(calls.size(), 1u);
    // The single call carries timed_out without done, and the last frame sent is a page frame, not
    // 0x8000.
    EXPECT_EQ(calls[0].error, boost::system::errc::make_error_code(boost::system::errc::timed_out));
    EXPECT_FALSE(calls[0].done);
    EXPECT_EQ(robot.pages().size(), std::size_t(test_timing().page_attempts));
    for (const auto& page : robot.pages())
        EXPECT_EQ(page.first, 2);
    EXPECT_EQ(types_of(robot.frames()).back(), 0x8002) << "no reset after a failed upgrade";
}

TEST(SerialProcedure, DeviceLockedByAnotherProcessFailsAfterTheRetries)
{
    fake_robot robot(well_behaved, always_ack);
    // Holds the slave open with an exclusive flock, so each of the procedure's open_retries
    // attempts fails with EWOULDBLOCK.
    const int holder = ::open(robot.path().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    log_capture log;
    robot_state state = robot_state::upgraded;
    const auto calls = upgrade(robot, pages_numbered({1}), firmware_update_default, 0, &state);
    ::close(holder);
    EXPECT_EQ(state, robot_state::untouched);

    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].error.value(), EWOULDBLOCK);
    EXPECT_FALSE(calls[0].done);
    // Nothing reached the robot, and the state was overwritten to untouched.
    EXPECT_EQ(robot.bytes_received(), 0u);
    EXPECT_TRUE(log.has("Opening device failed: " + calls[0].error.message()));
}

TEST(SerialProcedure, PagesBeyondSixteenBitsAreRefusedBeforeOpening)
{
    fake_robot robot(well_behaved, always_ack);
    // 0x10010 needs 17 bits, so the list is refused with value_too_large before the terminal is
    // opened.
    const auto calls = upgrade(robot, pages_numbered({0x10, 0x10010}), firmware_update_default);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].error, boost::system::errc::make_error_code(boost::system::errc::value_too_large));
    EXPECT_EQ(robot.bytes_received(), 0u);
}

// The bootloader of these cases has 64 pages of 2048 bytes from page 0.
TEST(SerialProcedure, PagesTheBootloaderLacksAreRefusedBeforeTheFirstPage)
{
    struct Case
    {
        const char* why;
        bytes description_payload; // of the bootloader's first reply; empty: no description
        std::vector<std::uint32_t> pages;
        bool refused;
    };
    // A description is three 16-bit values, low byte first: page size, first page, page count;
    // has_64 reads 2048, 0, 64, as the log line of the last test shows. So 0x40 is one past page
    // 63, {0,8,4,0,60,0} starts at page 4 so page 3 is below it, and {0,4,...} gives 1024-byte
    // pages; an eight-byte payload or none leaves nothing to check 0x10 or 0x40 against.
    const bytes has_64 = {0, 8, 0, 0, 64, 0};
    const std::vector<Case> cases = {
        {"every page in flash", has_64, {0, 0x3F}, false},
        {"a page past the last one", has_64, {0x10, 0x40}, true},
        {"highest page 0xFFFF", has_64, {0x10, 0xFFFF}, true},
        {"a page below the first one", {0, 8, 4, 0, 60, 0}, {3, 8}, true},
        {"pages of another size", {0, 4, 0, 0, 64, 0}, {1}, true},
        {"no flash at all", {0, 8, 0, 0, 0, 0}, {0}, true},
        {"a description of another length is none", {0, 8, 0, 0, 1, 0, 0, 0}, {0x10}, false},
        {"no description", {}, {0x40}, false},
    };
    for (const auto& c : cases) {
        fake_robot robot(
            [&](const bootloader_sim::frame& f) {
                // The bootloader describes itself once it has started.
                if (f.type == 0xA00E && !c.description_payload.empty())
                    return std::vector<bytes>{bytes{},
                                              fake_robot::frame_bytes(1, 0x8004, c.description_payload)};
                return f.type == 0xA011 ? std::vector<bytes>{fake_robot::frame_bytes(5, 0x900C, {9, 0})}
                                        : std::vector<bytes>{};
            },
            always_ack);
        log_capture log;
        // untouched is overwritten in both branches, to current_firmware_restarted on a refusal
        // and to upgraded otherwise.
        robot_state state = robot_state::untouched;
        const auto calls = upgrade(robot, pages_numbered(c.pages), firmware_update_default, 0, &state);
        ASSERT_FALSE(calls.empty()) << c.why;
        if (c.refused) {
            ASSERT_EQ(calls.size(), 1u) << c.why;
            EXPECT_EQ(calls[0].error,
                      boost::system::errc::make_error_code(boost::system::errc::value_too_large))
                << c.why;
            EXPECT_FALSE(calls[0].done) << c.why;
            // Not one page: the reset sends the robot back to its firmware.
            EXPECT_EQ(types_of(robot.frames(4)), (std::vector<std::uint16_t>{0xA000, 0xA011, 0xA00E, 0x8000}))
                << c.why;
            EXPECT_EQ(state, robot_state::current_firmware_restarted) << c.why;
        } else {
            EXPECT_TRUE(calls.back().done) << c.why;
            EXPECT_EQ(robot.pages().size(), c.pages.size()) << c.why;
            EXPECT_EQ(state, robot_state::upgraded) << c.why;
        }
    }
}

TEST(SerialProcedure, TheDescriptionIsFoundBehindALateReplyOfTheFirmware)
{
    // The description's reply gives the node id; the listing's reply comes
    // 20 ms later, after the reboot command, and before the bootloader's
    // description.
    fake_robot robot(
        [](const bootloader_sim::frame& f) {
            // 0xA000 gets a 0x9000 reply from node 5, and the 0xA011 reply is held back 20 ms by
            // an empty first write, so it arrives while the bootloader is starting.
            if (f.type == 0xA000)
                return std::vector<bytes>{fake_robot::frame_bytes(5, 0x9000, {0})};
            if (f.type == 0xA011)
                return std::vector<bytes>{bytes{}, fake_robot::frame_bytes(5, 0x900C, {9, 0})};
            return bootloader_started(f);
        },
        always_ack);
    robot_state state = robot_state::untouched;
    // Page 0x40 lies past the 64-page flash; it is refused only if the 0x8004 description is found
    // behind the late 0x900C frame.
    const auto calls = upgrade(robot, pages_numbered({0x40}), firmware_update_default, 0, &state);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(state, robot_state::current_firmware_restarted);
    EXPECT_TRUE(robot.pages().empty());
}

TEST(SerialProcedure, TheRefusalNamesThePageAndTheFlash)
{
    fake_robot robot(well_behaved, always_ack);
    log_capture log;
    // Pages 0x3F to 0x41 are 63 to 65 in the log; 64 and 65 lie past the flash.
    upgrade(robot, pages_numbered({0x3F, 0x40, 0x41}), firmware_update_default);
    EXPECT_TRUE(log.has("Bootloader: 64 pages of size 2048 starting at page 0"));
    EXPECT_TRUE(log.has("The image takes pages 63 to 65 of 2048 bytes; the robot's flash has 64 pages of "
                        "2048 bytes from page 0"));
}

TEST(UpgradeEndpoint, RunsOnItsOwnThreadFromACopyOfTheText)
{
    // Collects calls made on the procedure's own thread; wait_final blocks up to 10 s for a call
    // that is done or carries an error.
    struct result
    {
        std::mutex mutex;
        std::condition_variable changed;
        std::vector<progress_call> calls;

        void add(progress_call call)
        {
            std::lock_guard<std::mutex> lock(mutex);
            calls.push_back(call);
            changed.notify_all();
        }
        bool wait_final()
        {
            std::unique_lock<std::mutex> lock(mutex);
            return changed.wait_for(lock, std::chrono::seconds(10), [&] {
                return !calls.empty() && (calls.back().done || calls.back().error);
            });
        }
    };

    fake_robot robot(well_behaved, always_ack);
    // 4096 bytes span two 2048-byte pages; the higher is sent first, so pages()[0] holds the
    // image's second half.
    const auto image = hex_text::every_byte_value(4096);
    {
        result outcome;
        std::string text = hex_text::image(0x800, image);
        upgrade_rovix2_endpoint(
            robot.path(), boost::asio::buffer(text), 0,
            [&](auto error, double progress, bool done) {
                outcome.add({error, progress, done});
            },
            firmware_update_no_reboot);
        std::fill(text.begin(), text.end(), 'x'); // the caller's buffer is its own again
        ASSERT_TRUE(outcome.wait_final());
        EXPECT_TRUE(outcome.calls.back().done);
        ASSERT_EQ(robot.pages().size(), 2u);
        // text was overwritten as soon as the call returned, so this matches only if the endpoint
        // had taken its own copy by then.
        EXPECT_EQ(robot.pages()[0].second, bytes(image.begin() + 2048, image.end()));
    }
    {
        result outcome;
        // The same robot is reused, so the two pages of the first block remain.
        const std::string text = "not a HEX file";
        upgrade_rovix2_endpoint(
            robot.path(), boost::asio::buffer(text), 0,
            [&](auto error, double progress, bool done) {
                outcome.add({error, progress, done});
            },
            firmware_update_no_reboot);
        ASSERT_TRUE(outcome.wait_final());
        ASSERT_EQ(outcome.calls.size(), 1u);
        // Said as an image that cannot be read, not as a device fault.
        const auto error = outcome.calls[0].error;
        // The category is compared by address, and the code must not be the one for pages beyond
        // page numbers.
        EXPECT_EQ(&error.category(), &details::hex_category());
        EXPECT_NE(error.value(), details::hex_beyond_page_numbers);
        EXPECT_NE(error.message().find("cannot be read"), std::string::npos) << error.message();
        EXPECT_EQ(robot.pages().size(), 2u) << "nothing more was written";
    }
}

} // namespace
