#include "published_pty.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace bootloader_sim {

namespace fs = std::filesystem;

namespace {

// How often the terminal's input is looked at while waiting for it to be read.
constexpr std::chrono::microseconds input_poll{200};

const fs::path usb_device = "devices/pci0000:00/0000:00:14.0/usb1/1-1";
const fs::path tty_dir = usb_device / "1-1:1.0/tty/ttyACM0";

void write_file(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

[[noreturn]] void fail(const std::string& what)
{
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

} // namespace

published_pty::published_pty(fs::path root, bool shared) : root_(std::move(root)), shared_(shared)
{
    const fs::path sys = root_ / "sys";
    write_file(sys / usb_device / "idVendor", "0617\n");
    write_file(sys / usb_device / "idProduct", "000a\n");
    write_file(sys / usb_device / "product", "Rovix 2 Robot\n");
    write_file(sys / tty_dir / "uevent", "MAJOR=166\nMINOR=0\nDEVNAME=ttyACM0\n");
    std::error_code ec;
    fs::create_directory_symlink("../..", sys / tty_dir / "device", ec);
    fs::create_directories(sys / "class" / "tty");
    fs::create_directories(root_ / "dev");
    // The upgrader may run as another user: let it read the tree.
    for (const auto& entry : fs::recursive_directory_iterator(root_))
        fs::permissions(entry, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add, ec);
    fs::permissions(root_, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add, ec);
}

published_pty::~published_pty()
{
    withdraw();
}

std::string published_pty::device_path() const
{
    return (root_ / "dev" / "ttyACM0").string();
}

void published_pty::publish()
{
    if (published())
        return;
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0)
        fail("posix_openpt");
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
        fail("grantpt");
    const char* name = ::ptsname(master_);
    if (!name)
        fail("ptsname");
    const std::string slave_name = name;
    slave_ = ::open(slave_name.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0)
        fail("open " + slave_name);
    // A USB serial line has no echo or line editing once the upgrader has
    // set it up; start raw so nothing is echoed before that.
    termios settings{};
    ::tcgetattr(slave_, &settings);
    ::cfmakeraw(&settings);
    ::tcsetattr(slave_, TCSANOW, &settings);
    ::fchmod(slave_, shared_ ? 0666 : 0600);

    const fs::path sys = root_ / "sys";
    std::error_code ec;
    fs::create_directory_symlink(fs::path("../..") / tty_dir, sys / "class" / "tty" / "ttyACM0", ec);
    fs::remove(device_path(), ec);
    fs::create_symlink(slave_name, device_path(), ec);
    if (ec)
        throw std::runtime_error("cannot publish " + device_path() + ": " + ec.message());
}

void published_pty::hold_output()
{
    if (slave_ >= 0)
        ::tcflow(slave_, TCOOFF);
}

void published_pty::wait_until_read(std::chrono::milliseconds limit)
{
    using clock = std::chrono::steady_clock;
    const auto until = clock::now() + limit;
    // Bytes written to the terminal reach its input a moment later; once
    // they have been there and are gone, the upgrader has read them. Bytes
    // read before they were ever seen here end the wait at the limit.
    bool arrived = false;
    while (slave_ >= 0 && clock::now() < until) {
        int unread = 0;
        if (::ioctl(slave_, TIOCINQ, &unread) != 0)
            return;
        if (unread > 0)
            arrived = true;
        else if (arrived)
            return;
        std::this_thread::sleep_for(input_poll);
    }
}

void published_pty::withdraw()
{
    std::error_code ec;
    fs::remove(root_ / "sys" / "class" / "tty" / "ttyACM0", ec);
    fs::remove(device_path(), ec);
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
    slave_ = master_ = -1;
}

} // namespace bootloader_sim
