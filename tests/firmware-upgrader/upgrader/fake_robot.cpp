/*
 * Runs a scripted robot on the master side of a pseudo-terminal; the procedure under test opens
 * the slave by its path. The constructor opens the terminal in raw mode and starts a thread that
 * polls the master, feeds what it reads to a bootloader_sim::frame_parser and pops frames or raw
 * page blocks. Each item is recorded under mutex_ for the test thread, with frame_added_ waking
 * frames(count), and is answered from on_frame_ or on_page_. The destructor sets stop_ and joins
 * the thread before closing both descriptors, so the thread never reads a closed one.
 */
#include "fake_robot.h"

#include <chrono>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

fake_robot::fake_robot(frame_script on_frame, page_script on_page)
    : on_frame_(std::move(on_frame)), on_page_(std::move(on_page))
{
    char name[128];
    termios raw{};
    ::cfmakeraw(&raw);
    // Raw mode keeps the terminal's line discipline from changing any byte in either direction.
    if (::openpty(&master_, &slave_, name, &raw, nullptr) != 0)
        throw std::runtime_error("openpty failed");
    path_ = name;
    thread_ = std::thread([this] { run(); });
}

fake_robot::~fake_robot()
{
    stop_ = true;
    thread_.join();
    ::close(master_);
    ::close(slave_);
}

std::vector<bootloader_sim::frame> fake_robot::frames() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return frames_;
}

std::vector<bootloader_sim::frame> fake_robot::frames(std::size_t count) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    frame_added_.wait_for(lock, std::chrono::seconds(10), [&] { return frames_.size() >= count; });
    return frames_;
}

std::vector<std::pair<std::uint16_t, fake_robot::bytes>> fake_robot::pages() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return pages_;
}

fake_robot::bytes fake_robot::frame_bytes(std::uint16_t source, std::uint16_t type, const bytes& payload)
{
    bytes out;
    out.reserve(6 + payload.size());
    // Header of three 16-bit values, low byte first: payload length, source, type; ack(0) gives
    // {2,0, 1,0, 0x06,0x80, 0,0}.
    for (std::uint16_t value : {std::uint16_t(payload.size()), source, type}) {
        out.push_back(std::uint8_t(value));
        out.push_back(std::uint8_t(value >> 8));
    }
    for (auto byte : payload)
        out.push_back(byte);
    return out;
}

fake_robot::bytes fake_robot::ack(std::uint16_t code)
{
    return frame_bytes(1, 0x8006, {std::uint8_t(code), std::uint8_t(code >> 8)});
}

void fake_robot::run()
{
    bootloader_sim::frame_parser parser;
    std::map<std::uint16_t, int> attempts;
    std::uint16_t page = 0;
    auto send = [this](const std::vector<bytes>& replies) {
        for (std::size_t i = 0; i < replies.size(); ++i) {
            if (i > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ::write(master_, replies[i].data(), replies[i].size());
        }
    };
    while (!stop_) {
        pollfd pfd{master_, POLLIN, 0};
        // A 10 ms poll lets the loop see stop_ soon after the destructor sets it.
        if (::poll(&pfd, 1, 10) <= 0 || !(pfd.revents & POLLIN))
            continue;
        std::uint8_t buffer[4096];
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0)
            continue;
        received_ += std::size_t(n);
        parser.feed(buffer, std::size_t(n));
        while (auto item = parser.pop()) {
            if (auto* f = std::get_if<bootloader_sim::frame>(&*item)) {
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    frames_.push_back(*f);
                }
                frame_added_.notify_all();
                // A four-byte 0x8002 payload holds the page number in bytes 2 and 3, and the next
                // 2048 bytes are taken as that page's raw block.
                if (f->type == 0x8002 && f->payload.size() == 4) {
                    page = std::uint16_t(f->payload[2] | f->payload[3] << 8);
                    parser.expect_raw(2048);
                }
                // Replies go out on this thread, so their 20 ms gaps also delay reading the next
                // bytes.
                send(on_frame_(*f));
            } else {
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    pages_.emplace_back(page, std::get<bootloader_sim::raw_block>(*item).bytes);
                }
                // attempts counts each page's writes from 1, which is what page_script receives.
                send(on_page_(page, ++attempts[page]));
            }
        }
    }
}
