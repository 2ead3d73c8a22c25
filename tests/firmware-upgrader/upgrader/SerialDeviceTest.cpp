// Frame reading and writing on a pseudo-terminal, whose far end the test
// plays by hand.
#include "serial_device.h"

#include <gtest/gtest.h>

#include <pty.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

using namespace tovra::details;
namespace errc = boost::system::errc;
using std::chrono::milliseconds;

namespace {

class Terminal : public ::testing::Test
{
protected:
    void SetUp() override
    {
        termios raw{};
        ::cfmakeraw(&raw);
        ASSERT_EQ(::openpty(&far_, &near_, nullptr, &raw, nullptr), 0);
    }
    void TearDown() override
    {
        if (far_ >= 0)
            ::close(far_);
        ::close(near_);
    }

    void send(std::vector<std::uint8_t> bytes)
    {
        ASSERT_EQ(::write(far_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }

    int far_ = -1;  // the robot's end
    int near_ = -1; // the upgrader's end
};

// The robot's line as the upgrader sets it up, and as a terminal keeps it.
// A pseudo-terminal always reports 8 data bits and the receiver on, so the
// settings asked for are compared in full as well.
TEST_F(Terminal, LineSettingsAreTheRobots)
{
    const termios asked = robot_line_settings();
    const auto device = make_serial_device(::ttyname(near_));
    ASSERT_TRUE(device) << device.error.message();
    termios read_back{};
    ASSERT_EQ(::tcgetattr(device.fd, &read_back), 0);
    close_device(device.fd);
    const termios& kept = read_back;

    for (const termios* settings : {&asked, &kept}) {
        const char* which = settings == &asked ? "asked" : "kept";
        struct Setting
        {
            const char* what;
            unsigned long actual;
            unsigned long expected;
        };
        const Setting table[] = {
            {"input speed", cfgetispeed(settings), B1152000},
            {"output speed", cfgetospeed(settings), B1152000},
            {"data bits", settings->c_cflag & CSIZE, CS8},
            {"receiver on", settings->c_cflag & CREAD, CREAD},
            {"modem lines ignored", settings->c_cflag & CLOCAL, CLOCAL},
            {"no parity, one stop bit, no flow control", settings->c_cflag & (PARENB | CSTOPB | CRTSCTS), 0},
            {"parity errors ignored, nothing else on input", settings->c_iflag, IGNPAR},
            {"no output processing", settings->c_oflag, 0},
            {"no local processing", settings->c_lflag, 0},
            {"a read waits for one byte", settings->c_cc[VMIN], 1},
            {"then for a tenth of a second of quiet", settings->c_cc[VTIME], 1},
        };
        for (const auto& setting : table)
            EXPECT_EQ(setting.actual, setting.expected) << which << ": " << setting.what;
    }
    // Nothing else in the control flags than the speed and the above.
    EXPECT_EQ(asked.c_cflag & ~CBAUD, tcflag_t(CS8 | CREAD | CLOCAL));
}

TEST_F(Terminal, ReadsOneWholeFrameHoweverItArrives)
{
    std::thread robot([this] {
        send({0x04, 0x00, 0x01});
        std::this_thread::sleep_for(milliseconds(20));
        send({0x00, 0x06, 0x80, 0x02, 0x00});
        std::this_thread::sleep_for(milliseconds(20));
        // The error address, then the start of the next frame.
        send({0x00, 0x40, 0x02, 0x00});
    });
    std::uint8_t buffer[16] = {};
    std::size_t received = 0;
    const auto error = read_frame(near_, buffer, sizeof buffer, received, milliseconds(500));
    robot.join();
    EXPECT_FALSE(error) << error.message();
    ASSERT_EQ(received, 10u);
    EXPECT_EQ(std::vector<std::uint8_t>(buffer, buffer + 10),
              (std::vector<std::uint8_t>{0x04, 0x00, 0x01, 0x00, 0x06, 0x80, 0x02, 0x00, 0x00, 0x40}));

    // What followed the frame is left for the next read.
    const auto next = read_frame(near_, buffer, sizeof buffer, received, milliseconds(50));
    EXPECT_EQ(next, errc::make_error_code(errc::timed_out));
    EXPECT_EQ(received, 2u);
}

TEST_F(Terminal, FrameErrors)
{
    std::uint8_t buffer[16] = {};
    std::size_t received = 0;
    EXPECT_EQ(read_frame(near_, buffer, sizeof buffer, received, milliseconds(30)),
              errc::make_error_code(errc::timed_out));
    EXPECT_EQ(received, 0u);

    send({0x40, 0x00, 0x01, 0x00, 0x04, 0x90});
    EXPECT_EQ(read_frame(near_, buffer, sizeof buffer, received, milliseconds(100)),
              errc::make_error_code(errc::no_message))
        << "a frame longer than the buffer";
    EXPECT_EQ(received, 6u);
}

TEST_F(Terminal, DrainDropsARestThatIsStillArriving)
{
    std::thread robot([this] {
        for (int i = 0; i < 3; ++i) {
            send({0xAA, 0xBB});
            std::this_thread::sleep_for(milliseconds(10));
        }
    });
    // The quiet time is many times the sender's gaps, so that a busy machine
    // cannot stretch a gap into a silence that ends the drain early.
    drain_input(near_, milliseconds(250), milliseconds(5000));
    robot.join();
    send({0x02, 0x00, 0x01, 0x00, 0x06, 0x80, 0x00, 0x00});
    std::uint8_t buffer[16] = {};
    std::size_t received = 0;
    EXPECT_FALSE(read_frame(near_, buffer, sizeof buffer, received, milliseconds(100)));
    EXPECT_EQ(buffer[4], 0x06);
}

TEST_F(Terminal, WritesAreCompleteOrReportTheirError)
{
    std::vector<std::uint8_t> page(2048);
    for (std::size_t i = 0; i < page.size(); ++i)
        page[i] = std::uint8_t(i);
    std::vector<std::uint8_t> got;
    std::thread robot([&] {
        std::uint8_t buffer[512];
        while (got.size() < page.size()) {
            const ssize_t n = ::read(far_, buffer, sizeof buffer);
            if (n <= 0)
                break;
            got.insert(got.end(), buffer, buffer + n);
        }
    });
    EXPECT_FALSE(write_all(near_, page.data(), page.size()));
    robot.join();
    EXPECT_EQ(got, page);

    // The robot unplugged: the terminal is hung up.
    ::close(far_);
    far_ = -1;
    const auto error = write_all(near_, page.data(), 8);
    EXPECT_TRUE(error);
}

} // namespace
