// Device discovery for accept requests, over the enumerator's test double
// and real pseudo-terminals as the devices.
#include "fake_usb_serial_enumerator.h"
#include "log_capture.h"
#include "serial_acceptor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <pty.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using rovix::serial_discovery::fake_usb_serial_enumerator;
using rovix::serial_discovery::usb_serial_device;

namespace {

// A terminal that can be opened, reached through a link that the test can
// remove and restore.
class terminal
{
public:
    // openpty gives the test both ends of a pseudo-terminal. The link in the test folder points to
    // the slave's name and is created at once, so the device can be opened from the start.
    explicit terminal(const fs::path& link) : link_(link)
    {
        char name[128];
        if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0)
            throw std::runtime_error("openpty failed");
        target_ = name;
        plug();
    }
    // Only the descriptors are closed here; the link is left for TearDown, which removes the whole
    // folder.
    ~terminal()
    {
        ::close(master_);
        ::close(slave_);
    }
    // create_symlink throws if the link already exists, so plug must follow unplug.
    void plug() { fs::create_symlink(target_, link_); }
    // Removing the link leaves the terminal open but makes path() unreachable until plug is
    // called.
    void unplug() { fs::remove(link_); }
    std::string path() const { return link_.string(); }

private:
    fs::path link_;
    std::string target_;
    int master_ = -1, slave_ = -1;
};

class Acceptor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time apart, and remove_all
        // clears what an earlier run may have left behind.
        folder_ = fs::temp_directory_path() / ("rovix-acceptor-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        auto enumerator = std::make_unique<fake_usb_serial_enumerator>();
        // The service owns the enumerator after the move. This raw pointer steers the devices it
        // lists and stays valid as long as acceptor_ does.
        enumerator_ = enumerator.get();
        acceptor_.service().set_enumerator(std::move(enumerator));
        acceptor_.service().device_removed.connect(
            [this](const std::string& path) { removed_.push_back(path); });
    }
    void TearDown() override { fs::remove_all(folder_); }

    usb_serial_device robot(const std::string& path, std::uint16_t product = 0x000A) const
    {
        // Vendor 0x0617 with product 0x000A matches the acceptor's filter in acceptor_; any other
        // product makes the device foreign.
        return {0x0617, product, "Rovix 2 Robot", path};
    }

    // Queues one accept; the returned port is filled when it completes.
    std::shared_ptr<tovra::usb_serial_port> accept()
    {
        // The handler captures the shared pointer, which keeps the port alive until the accept
        // completes.
        auto port = std::make_shared<tovra::usb_serial_port>(context_);
        acceptor_.service().accept_async(acceptor_, *port,
                                         [this, port](const boost::system::error_code& error) {
                                             EXPECT_FALSE(error);
                                             accepted_.push_back(port);
                                         });
        return port;
    }

    // Runs the context until `count` accepts have completed or the time is up.
    void run_until_accepted(std::size_t count,
                            std::chrono::milliseconds limit = std::chrono::milliseconds(3000))
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        // Time-out ends the loop without failing, so callers check the count of accepts
        // themselves.
        while (accepted_.size() < count && std::chrono::steady_clock::now() < until)
            run_a_while();
    }

    // Runs the context until the enumerator has made `passes` more passes.
    void run_passes(int passes)
    {
        const int target = enumerator_->passes() + passes;
        // The time allowed grows by 600 ms for each pass; missing the target then fails the test.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(600 * passes);
        while (enumerator_->passes() < target && std::chrono::steady_clock::now() < until)
            run_a_while();
        ASSERT_GE(enumerator_->passes(), target);
    }

    void run_a_while()
    {
        // A context that ran out of work stays stopped until restarted.
        if (context_.stopped())
            context_.restart();
        // run_one_for returns at once when the context has no work, so the short sleep keeps the
        // loop from spinning.
        if (context_.run_one_for(std::chrono::milliseconds(20)) == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    fs::path folder_;
    boost::asio::io_context context_;
    // context_ is declared before acceptor_, so it is built first and destroyed last.
    tovra::serial_acceptor acceptor_{context_, {{0x0617, 0x000A}}};
    fake_usb_serial_enumerator* enumerator_ = nullptr;
    std::vector<std::shared_ptr<tovra::usb_serial_port>> accepted_;
    std::vector<std::string> removed_;
};

TEST_F(Acceptor, FirstCompatibleDeviceGoesToTheOldestRequest)
{
    terminal foreign(folder_ / "ttyUSB0"), first(folder_ / "ttyACM0"), second(folder_ / "ttyACM1");
    // The foreign device is listed first; its product 0x6001 must make the acceptor skip it
    // without opening it.
    enumerator_->set_devices({robot(foreign.path(), 0x6001), robot(first.path()), robot(second.path())});
    log_capture log;
    const auto start = std::chrono::steady_clock::now();
    accept();
    run_until_accepted(1);

    ASSERT_EQ(accepted_.size(), 1u);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400))
        << "the first pass is at once";
    const auto& port = *accepted_[0];
    EXPECT_EQ(port.device_path, first.path());
    EXPECT_EQ(port.usb_id, (tovra::usb_device_identifier{0x0617, 0x000A}));
    EXPECT_EQ(port.product_name, "Rovix 2 Robot");
    EXPECT_TRUE(accepted_[0]->serial_port.is_open());
    EXPECT_TRUE(log.has("device : 0X0617-0X000A on " + first.path()));
    for (const auto& line : log.messages())
        EXPECT_EQ(line.find(foreign.path()), std::string::npos)
            << "a foreign device is never touched: " << line;

    // The second device serves the next request; the first stays handed out.
    accept();
    run_until_accepted(2);
    ASSERT_EQ(accepted_.size(), 2u);
    EXPECT_EQ(accepted_[1]->device_path, second.path());
}

TEST_F(Acceptor, DeviceThatCannotBeOpenedWaitsForALaterPass)
{
    terminal device(folder_ / "ttyACM0");
    device.unplug(); // listed, but its node is not there yet
    enumerator_->set_devices({robot(device.path())});
    accept();
    run_passes(2);
    EXPECT_TRUE(accepted_.empty());

    device.plug();
    run_until_accepted(1);
    ASSERT_EQ(accepted_.size(), 1u);
    EXPECT_EQ(accepted_[0]->device_path, device.path());
}

TEST_F(Acceptor, RemovedDeviceIsReportedAndCanBeHandedOutAgain)
{
    terminal device(folder_ / "ttyACM0");
    enumerator_->set_devices({robot(device.path())});
    accept();
    run_until_accepted(1);
    ASSERT_EQ(accepted_.size(), 1u);
    accepted_[0]->close();

    // Still present: a waiting request does not get it a second time.
    log_capture log;
    // The first port is closed but the device is still listed, so a new request must not get it
    // until it has been removed and listed again.
    accept();
    run_passes(2);
    EXPECT_EQ(accepted_.size(), 1u);

    enumerator_->set_devices({});
    run_passes(1);
    EXPECT_TRUE(log.has("Removed " + device.path()));
    EXPECT_EQ(removed_, std::vector<std::string>{device.path()});

    enumerator_->set_devices({robot(device.path())});
    run_until_accepted(2);
    ASSERT_EQ(accepted_.size(), 2u);
    EXPECT_EQ(accepted_[1]->device_path, device.path());
}

TEST_F(Acceptor, PollingStopsWhenNoRequestWaits)
{
    terminal device(folder_ / "ttyACM0");
    enumerator_->set_devices({robot(device.path())});
    accept();
    run_until_accepted(1);
    const int passes = enumerator_->passes();
    // Earlier runs may have left the context stopped. 700 ms is longer than run_passes allows for
    // one pass, so a running poll would have been counted.
    context_.restart();
    context_.run_for(std::chrono::milliseconds(700));
    EXPECT_EQ(enumerator_->passes(), passes);
}

} // namespace
