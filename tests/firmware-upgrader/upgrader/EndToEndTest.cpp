// The real rovix2-firmware-upgrader against the bootloader simulator.
#include "SkipOrFailInCi.h"
#include "hex_text.h"
#include "sim_session.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <thread>

namespace {

using bytes = std::vector<unsigned char>;

// 0x8000 / 2048 bytes per page puts the image at page 0x10, and the 0x10000-byte image spans 32
// pages, ending at page 0x2F.
constexpr std::uint32_t image_start = 0x8000; // pages 0x10 to 0x2F
const bytes image = hex_text::every_byte_value(0x10000);

// Copies the image's range out of the simulated flash. An empty result when memory is too short
// makes the comparison fail instead of reading past the end.
bytes flashed_image(const sim_session& sim)
{
    const bytes memory = sim.memory();
    if (memory.size() < image_start + image.size())
        return {};
    return bytes(memory.begin() + image_start, memory.begin() + image_start + image.size());
}

// Page numbers of the "page .... written" events, in order.
std::vector<unsigned> written_pages(const sim_session& sim)
{
    // The expression is static so it is compiled once. regex_match requires the whole event to be
    // a written line, and the four hex digits are read back in base 16.
    std::vector<unsigned> pages;
    static const std::regex written("page ([0-9a-f]{4}) written");
    std::smatch match;
    for (const auto& event : sim.events()) {
        if (std::regex_match(event, match, written))
            pages.push_back(std::stoul(match[1], nullptr, 16));
    }
    return pages;
}

// The expected order runs from 0x2F down to 0x10; the unsigned loop stops once page drops to 0x0F.
std::vector<unsigned> descending_image_pages()
{
    std::vector<unsigned> pages;
    for (unsigned page = 0x2F; page >= 0x10; --page)
        pages.push_back(page);
    return pages;
}

// rfind(prefix, 0) matches only at position 0, so this counts the events that begin with prefix.
int count_events(const sim_session& sim, const std::string& prefix)
{
    const auto events = sim.events();
    return int(std::count_if(events.begin(), events.end(),
                             [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
}

std::string image_hex()
{
    return hex_text::image(image_start, image);
}

// What every failed run ends with, by the state it leaves the robot in.
const std::string untouched = "The robot was not touched and still runs its current firmware: check the "
                              "firmware file and the USB cable, then run the upgrader again.";
const std::string restarted = "No page was written and the robot was told to restart its current firmware: "
                              "run the upgrader again with a firmware made for this robot.";
const std::string in_bootloader =
    "The robot is left in its bootloader and its firmware may be incomplete: "
    "replug it and run the upgrader again, with --no-reboot if it does not answer.";
const std::string written_not_reset = "The new firmware is written, but the robot went away before it could "
                                      "be told to start it: replug the robot to start the new firmware.";

// Bytes the robot receives before its first page: the description, listing
// and reboot frames; then each page's frame and bytes.
constexpr long long bytes_before_pages = 3 * 8;
// Each page costs a 10-byte write frame (the 6-byte header, then dest and page number) plus 2048
// data bytes, and the image has 32 pages, 0x10 to 0x2F.
constexpr long long bytes_per_page = 10 + 2048;
constexpr long long image_pages = 32;

// The messages of the upgrader's output, without the time, level, file and
// line columns; lines that have none (a message's own line end, a
// command-line error) as they are.
std::vector<std::string> log_messages(const std::string& output)
{
    std::vector<std::string> messages;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        // Only the first tab splits a line, so a message that contains tabs keeps them.
        const auto tab = line.find('\t');
        messages.push_back(tab == std::string::npos ? line : line.substr(tab + 1));
    }
    return messages;
}

std::string last_line(const std::string& output)
{
    // Trailing line feeds are skipped first. For "a\nb\n\n", end is 2 and start is 1, giving "b".
    // With no line feed at all, start + 1 wraps to 0 and the whole text is taken.
    const auto end = output.find_last_not_of('\n');
    if (end == std::string::npos)
        return {};
    const auto start = output.rfind('\n', end);
    return output.substr(start == std::string::npos ? 0 : start + 1, end + 1 - (start + 1));
}

bool ends_with(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Flashing a whole image, as the test's user and without privileges (which
// cannot break a terminal's exclusive use, so this also shows that the
// acceptor does not leave it set).
class FlashAs : public ::testing::TestWithParam<runner>
{};

TEST_P(FlashAs, WholeImageArrivesPageByPageFromTheTop)
{
    sim_session sim({"--node-id", "263"});
    const auto run = sim.run_upgrader({sim.write_file("image.hex", image_hex())}, GetParam());
    sim.stop();

    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_TRUE(flashed_image(sim) == image);
    EXPECT_EQ(written_pages(sim), descending_image_pages());
    // The reboot reached the node that answered the listing (263 = 0x0107).
    EXPECT_EQ(count_events(sim, "rx a00e src=0 payload=0701"), 1);
    EXPECT_EQ(count_events(sim, "reboot into bootloader"), 1);
    EXPECT_EQ(count_events(sim, "reset"), 1);
    // Progress 1 with true is logged only once the reset has been sent.
    EXPECT_NE(run.output.find("Node Id is now 263"), std::string::npos);
    EXPECT_NE(run.output.find("1 - true - system:0"), std::string::npos);
}

// The instances are named self and unprivileged for filters and reports.
INSTANTIATE_TEST_SUITE_P(Users, FlashAs, ::testing::Values(runner::self, runner::unprivileged),
                         [](const auto& info) {
                             return info.param == runner::self ? "self" : "unprivileged";
                         });

// The terminal is the simulator's user's only: another user is refused.
TEST(EndToEnd, RefusedDeviceIsReportedOnceWhileWaiting)
{
    // Running the upgrader as another user needs root; without it the test is skipped, or failed
    // where the macro requires.
    if (!running_as_root())
        ROVIX_GTEST_SKIP_OR_FAIL_IN_CI("needs root to run as another user");
    sim_session sim({"--owner-only"});
    const auto run =
        sim.run_upgrader({sim.write_file("image.hex", image_hex())}, runner::nobody, std::chrono::seconds(2));
    sim.stop();

    // The run is cut off after two seconds while it is still waiting, and -2 is the exit code
    // expected for a run cut off this way.
    EXPECT_EQ(run.exit_code, -2) << "still waiting for a device it may open\n" << run.output;
    const std::string refused = "Cannot open " + (sim.folder() / "fixture/dev/ttyACM0").string();
    const auto first = run.output.find(refused);
    EXPECT_NE(first, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(refused, first + 1), std::string::npos) << "said once, not every pass";
    // At least three lines show that the upgrader kept trying after the first refusal.
    EXPECT_GE(std::count(run.output.begin(), run.output.end(), '\n'), 3) << "several passes were made";
    // Not one frame reached the simulator.
    EXPECT_EQ(count_events(sim, "rx "), 0);
}

TEST(EndToEnd, NoRebootStartsWithAPageWrite)
{
    // The simulator starts already in its bootloader, so with --no-reboot the first frame it
    // receives has to be a page write.
    sim_session sim({"--bootloader"});
    const auto run = sim.run_upgrader({"--no-reboot", sim.write_file("image.hex", image_hex())});
    sim.stop();

    EXPECT_EQ(run.exit_code, 0) << run.output;
    const auto events = sim.events();
    const auto first_rx =
        std::find_if(events.begin(), events.end(), [](auto& e) { return e.rfind("rx ", 0) == 0; });
    ASSERT_NE(first_rx, events.end());
    EXPECT_EQ(first_rx->substr(0, 7), "rx 8002");
    EXPECT_EQ(count_events(sim, "rx a0"), 0) << "no description, listing or reboot";
    EXPECT_TRUE(flashed_image(sim) == image);
}

TEST(EndToEnd, ReplyFaultsThatPassAreRecovered)
{
    // Each fault happens once, or every reply arrives split; the upgrader must still end with the
    // whole image in flash and exactly one reset.
    const std::vector<std::vector<std::string>> faults = {
        {"--lose-ack", "once"},  {"--wrong-ack", "once"}, {"--error-ack", "once"},
        {"--short-ack", "once"}, {"--split-replies"},
    };
    for (const auto& fault : faults) {
        sim_session sim(fault);
        const auto run = sim.run_upgrader({sim.write_file("image.hex", image_hex())});
        sim.stop();
        EXPECT_EQ(run.exit_code, 0) << fault[0] << "\n" << run.output;
        EXPECT_TRUE(flashed_image(sim) == image) << fault[0];
        EXPECT_EQ(count_events(sim, "reset"), 1) << fault[0];
    }
}

TEST(EndToEnd, PersistentReplyFaultsFailWithoutReset)
{
    // An acknowledgement carrying an error code, or none, is a failed page,
    // not a written one.
    for (const char* fault : {"--lose-ack", "--wrong-ack", "--error-ack", "--short-ack"}) {
        // With the fault on every reply, six sends in all is the expected bound, and the second
        // count shows that no other page was tried.
        sim_session sim({fault, "always"});
        const auto run = sim.run_upgrader({sim.write_file("image.hex", image_hex())});
        sim.stop();
        EXPECT_EQ(run.exit_code, 1) << fault << "\n" << run.output;
        EXPECT_EQ(count_events(sim, "reset"), 0) << fault;
        // The first page is tried a bounded number of times, never another.
        EXPECT_EQ(count_events(sim, "rx 8002 src=0 payload=01002f00"), 6) << fault;
        EXPECT_EQ(count_events(sim, "rx 8002"), 6) << fault;
        EXPECT_TRUE(ends_with(last_line(run.output), in_bootloader)) << fault << "\n" << run.output;
    }
}

TEST(EndToEnd, ImageLargerThanTheAnnouncedFlashIsRefusedBeforeAnyPage)
{
    // 40 pages: the image's pages 0x10 to 0x2F run 8 pages past them.
    sim_session sim({"--pages", "40"});
    const auto run = sim.run_upgrader({sim.write_file("image.hex", image_hex())});
    sim.stop();

    // The description announces 40 pages from page 0 while the image reaches page 47. The upgrader
    // therefore stops before writing any page and the simulator records one reset.
    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_EQ(count_events(sim, "tx 8004 src=1 payload=000800002800"), 1);
    EXPECT_EQ(count_events(sim, "rx 8002"), 0) << "not one page";
    // Back to the firmware it had.
    EXPECT_EQ(count_events(sim, "reset"), 1);
    EXPECT_NE(run.output.find(
                  "The image takes pages 16 to 47 of 2048 bytes; the robot's flash has 40 pages of 2048 "
                  "bytes from page 0"),
              std::string::npos)
        << run.output;
    EXPECT_TRUE(ends_with(last_line(run.output), restarted)) << run.output;
}

TEST(EndToEnd, WithoutItsDescriptionTheBootloaderRefusesPagesItLacks)
{
    // Already in its bootloader, the robot is not asked to describe itself.
    sim_session sim({"--bootloader", "--pages", "40"});
    // Without the description the upgrader cannot check the size, so the simulator refuses page
    // 0x2F on each of six tries and no reset follows.
    const auto run = sim.run_upgrader({"--no-reboot", sim.write_file("image.hex", image_hex())});
    sim.stop();

    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_EQ(count_events(sim, "page 002f refused: not in flash"), 6);
    EXPECT_TRUE(written_pages(sim).empty());
    EXPECT_EQ(count_events(sim, "reset"), 0);
    EXPECT_TRUE(ends_with(last_line(run.output), in_bootloader)) << run.output;
}

TEST(EndToEnd, DeviceThatComesBackFinishesTheUpgrade)
{
    // 20000 − 24 = 19976 bytes is about 9.7 pages of 2058 bytes, so the device vanishes during the
    // tenth page and returns 300 ms later; the upgrade must still complete.
    sim_session sim({"--vanish-after", "20000", "--return-after-ms", "300"});
    const auto run = sim.run_upgrader({sim.write_file("image.hex", image_hex())});
    sim.stop();
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_EQ(count_events(sim, "unplugged"), 1);
    EXPECT_TRUE(flashed_image(sim) == image);
    EXPECT_EQ(count_events(sim, "reset"), 1);
}

TEST(EndToEnd, DeviceThatStaysAwayFailsAfterTheOpenRetries)
{
    // The device vanishes at the same point and never returns, so the open retries run out with
    // "No such file or directory" and the robot stays in its bootloader.
    sim_session sim({"--vanish-after", "20000"});
    const auto run = sim.run_upgrader({sim.write_file("image.hex", image_hex())});
    sim.stop();
    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_NE(run.output.find("Opening device failed: No such file or directory"), std::string::npos)
        << run.output;
    EXPECT_EQ(count_events(sim, "reset"), 0);
    EXPECT_TRUE(ends_with(last_line(run.output), in_bootloader)) << run.output;
}

TEST(EndToEnd, DeviceGoneBeforeTheResetSaysTheFirmwareIsWritten)
{
    // 24 + 32 × 2058 = 65880 bytes: every page arrives but the reset frame does not. The image is
    // therefore in flash, no "1 - true" line is logged, and the last line says the firmware is
    // written.
    sim_session sim({"--vanish-after", std::to_string(bytes_before_pages + image_pages * bytes_per_page)});
    const auto run = sim.run_upgrader({sim.write_file("image.hex", image_hex())});
    sim.stop();
    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_TRUE(flashed_image(sim) == image);
    EXPECT_EQ(count_events(sim, "reset"), 0);
    EXPECT_EQ(run.output.find("1 - true"), std::string::npos) << run.output;
    EXPECT_TRUE(ends_with(last_line(run.output), written_not_reset)) << run.output;
}

// The lines of whole runs, in order (each a regular expression for one
// line; lines between them are not looked at).
TEST(EndToEnd, LogLinesOfARun)
{
    // Each case is one whole run: simulator options, whether an image file is appended to the
    // arguments, extra arguments, the expected exit code, and line patterns in order.
    struct Case
    {
        const char* why;
        std::vector<std::string> sim_arguments;
        bool with_image;
        std::vector<std::string> extra_arguments;
        int exit_code;
        std::vector<std::string> lines;
    };
    // In the second case the device goes after 24 + 10 × 2058 bytes, right after the tenth page.
    // Pages are logged by index from 31 down to 0, so page 21 fails, is sent again after the
    // replug, and the run ends normally. Progress grows by 1/32 = 0.03125 per page and reaches 1
    // only with the reset.
    const std::vector<Case> cases = {
        {"an upgrade whose first acknowledgement is lost",
         {"--lose-ack", "once"},
         true,
         {},
         0,
         {"Serial monitoring service: started",
          "device : 0X0617-0X000A on .*/fixture/dev/ttyACM0",
          "New Velkor endpoint over USB device connected",
          "Trying to get the node id...",
          "Node Id is now 5",
          "Reboot...",
          "Reading: 12 - Success",
          "",
          "Bootloader: 128 pages of size 2048 starting at page 0",
          "Sending pages...",
          "Sending page 31",
          "\\[Firmware update\\] 1 : Sending page 47",
          "Wait ack 47",
          "Ack failed : Connection timed out",
          "Fail to send page 31",
          "Sending pages...",
          "Sending page 31",
          "\\[Firmware update\\] 1 : Sending page 47",
          "Wait ack 47",
          "VELKOR_MESSAGE_BOOTLOADER_ACK: 0x0",
          "0 - false - system:0",
          "Sending page 30",
          "0.03125 - false - system:0",
          "Sending page 0",
          "0.96875 - false - system:0",
          "Sending reset",
          "1 - true - system:0",
          "Serial monitoring service: Stopped"}},
        {"an upgrade during which the robot is unplugged and plugged in again",
         {"--vanish-after", std::to_string(bytes_before_pages + 10 * bytes_per_page), "--return-after-ms",
          "300"},
         true,
         {},
         0,
         {"Sending page 22", "VELKOR_MESSAGE_BOOTLOADER_ACK: 0x0", "Sending page 21",
          "Writting chunk 0/2048 failed: Input/output error", "Fail to send page 21", "Sending pages...",
          "Sending page 21", "VELKOR_MESSAGE_BOOTLOADER_ACK: 0x0", "Sending reset", "1 - true - system:0",
          "Serial monitoring service: Stopped"}},
        {"a missing value",
         {},
         false,
         {"--firmware-hex-file"},
         1,
         {"the required argument for option '--firmware-hex-file' is missing"}},
    };
    for (const auto& c : cases) {
        sim_session sim(c.sim_arguments);
        auto arguments = c.extra_arguments;
        if (c.with_image)
            arguments.push_back(sim.write_file("image.hex", image_hex()));
        const auto run = sim.run_upgrader(arguments);
        sim.stop();
        EXPECT_EQ(run.exit_code, c.exit_code) << c.why << "\n" << run.output;
        const auto messages = log_messages(run.output);
        auto at = messages.begin();
        for (const auto& expected : c.lines) {
            const std::regex line(expected);
            // The search starts after the previous match, so the patterns must appear in this
            // order, and regex_match requires each pattern to cover a whole message.
            at = std::find_if(at, messages.end(),
                              [&](const std::string& m) { return std::regex_match(m, line); });
            ASSERT_NE(at, messages.end()) << c.why << ": no line \"" << expected << "\" in its place\n"
                                          << run.output;
            // Stepping past the match keeps one line from satisfying two consecutive patterns,
            // such as the two "Sending page 31" lines.
            ++at;
        }
    }
}

// Another program holds the device for itself (exclusive use of the
// terminal): the upgrader says so once, waits, and takes it once it is free.
TEST(EndToEnd, DeviceHeldExclusivelyIsReportedOnceAndWaitedFor)
{
    sim_session sim({});
    const std::string device = (sim.folder() / "fixture/dev/ttyACM0").string();
    // The test holds the device with exclusive use (TIOCEXCL) before the upgrader starts, so the
    // upgrader's unprivileged opens are refused.
    const int holder = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::ioctl(holder, TIOCEXCL), 0);

    const std::string held = device + " is held by another program: waiting until it lets go";
    const auto output = sim.folder() / "upgrader.out";
    // Lets go once the upgrader has said it waits, and a few passes later.
    std::thread other_program([&] {
        // Every 20 ms, for at most 30 s, reads the upgrader's output file until the wait message
        // is there with at least four line ends after it. Then it clears exclusive use and closes
        // the device, letting the upgrader in.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        std::string text;
        while (std::chrono::steady_clock::now() < until) {
            std::ifstream in(output);
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            const auto said = text.find(held);
            if (said != std::string::npos &&
                std::count(text.begin() + std::ptrdiff_t(said), text.end(), '\n') >= 4)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ::ioctl(holder, TIOCNXCL);
        ::close(holder);
    });
    // Without privileges: those of the superuser open a terminal held
    // exclusively all the same.
    const auto run = sim.run_upgrader({sim.write_file("image.hex", image_hex())}, runner::unprivileged);
    // The holder thread is joined before the simulator stops, so its descriptor is closed before
    // the checks.
    other_program.join();
    sim.stop();

    EXPECT_EQ(run.exit_code, 0) << run.output;
    const auto first = run.output.find(held);
    ASSERT_NE(first, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(held, first + 1), std::string::npos) << "said once, not every pass";
    EXPECT_TRUE(flashed_image(sim) == image);
}

TEST(EndToEnd, RejectedFilesNeverTouchTheDevice)
{
    std::string bad_checksum = image_hex();
    bad_checksum[bad_checksum.find('\n') + 20] ^= 1; // a data digit of the first data record
    // A linear base of 0x0800 puts the data at 0x08000000, which is page 0x08000000 / 2048 =
    // 0x10000, one past the last 16-bit page number.
    const std::string beyond_16_bit_pages =
        hex_text::linear_base(0x0800) + hex_text::data(0, {1, 2, 3}) + hex_text::end_of_file();

    struct Case
    {
        const char* why;
        std::vector<std::string> arguments;
        std::string message;
    };
    // One simulator serves every case, and none of them may send a byte, which the final checks
    // confirm.
    sim_session sim({});
    const std::vector<Case> cases = {
        {"bad checksum",
         {sim.write_file("bad.hex", bad_checksum)},
         "bad.hex is not a valid firmware or is corrupted"},
        {"missing file", {(sim.folder() / "missing.hex").string()}, "Unable to open firmware file"},
        {"page beyond 0xFFFF", {sim.write_file("far.hex", beyond_16_bit_pages)}, "beyond the last page"},
    };
    for (const auto& c : cases) {
        const auto run = sim.run_upgrader(c.arguments);
        EXPECT_EQ(run.exit_code, 1) << c.why;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.why << "\n" << run.output;
        EXPECT_TRUE(ends_with(last_line(run.output), untouched)) << c.why << "\n" << run.output;
    }
    sim.stop();
    EXPECT_EQ(count_events(sim, "rx "), 0);
    // The simulator's last event reports that zero bytes were received.
    EXPECT_EQ(sim.events().back(), "bytes 0");
}

TEST(CommandLine, UsageHelpAndParseErrors)
{
    // Usage, help and option errors all end before any frame is sent: a missing path exits 1 with
    // the usage text, and help exits 0.
    sim_session sim({});
    const std::string file = sim.write_file("image.hex", image_hex());
    struct Case
    {
        std::vector<std::string> arguments;
        int exit_code;
        std::string output;
    };
    const std::vector<Case> cases = {
        {{}, 1, "[options] <firmware-path>\nInstall a firmware on a rovix 2:\n"},
        {{"-h", file}, 0, "  -h [ --help ]"},
        {{"--help"}, 0, "Path of the firmware file(.hex)"},
        {{file, file}, 1, "too many positional options have been specified on the command line"},
        {{"--firmware-hex-file", file, file},
         1,
         "option '--firmware-hex-file' cannot be specified more than once"},
        {{"--no-such-option", file}, 1, "unrecognised option '--no-such-option'"},
    };
    for (const auto& c : cases) {
        const auto run = sim.run_upgrader(c.arguments);
        EXPECT_EQ(run.exit_code, c.exit_code) << run.output;
        EXPECT_NE(run.output.find(c.output), std::string::npos) << run.output;
    }
    sim.stop();
    EXPECT_EQ(count_events(sim, "rx "), 0);
}

} // namespace
