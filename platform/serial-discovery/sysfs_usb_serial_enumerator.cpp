// Linux implementation: every terminal is a directory (usually a symbolic
// link into the device tree) in <sysfs>/class/tty. A USB serial terminal's
// real path lies below its USB device, whose directory holds idVendor,
// idProduct and product; the terminal's own uevent names its device node.
#include "usb_serial_enumerator.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace rovix::serial_discovery {

namespace fs = std::filesystem;

namespace {

std::string read_first_line(const fs::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

std::string without_trailing_blanks(std::string text)
{
    const auto end = text.find_last_not_of(" \t\r\n\v\f");
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

// A USB id file holds four hexadecimal digits; anything else reads as 0,
// which no compatible list contains.
std::uint16_t read_usb_id(const fs::path& file)
{
    const std::string text = without_trailing_blanks(read_first_line(file));
    if (text.empty() || text.size() > 4 ||
        text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return 0;
    return static_cast<std::uint16_t>(std::stoul(text, nullptr, 16));
}

std::string device_name_from_uevent(const fs::path& uevent)
{
    std::ifstream in(uevent);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("DEVNAME=", 0) == 0)
            return line.substr(8);
    }
    return {};
}

// Device names come from files of the sysfs tree: keep them to names of the
// device root (a subfolder such as "usb/x" is allowed, climbing out is not).
bool is_safe_device_name(const std::string& name)
{
    if (name.empty() || name.front() == '/')
        return false;
    for (const auto& part : fs::path(name)) {
        if (part == ".." || part == ".")
            return false;
    }
    return true;
}

std::string env_or(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

class sysfs_usb_serial_enumerator final : public usb_serial_enumerator
{
public:
    sysfs_usb_serial_enumerator(fs::path sysfs_root, fs::path dev_root)
        : sysfs_root_(std::move(sysfs_root)), dev_root_(std::move(dev_root))
    {}

    std::vector<usb_serial_device> enumerate() override
    {
        std::vector<std::pair<std::string, usb_serial_device>> found;
        std::error_code ec;
        for (fs::directory_iterator it(sysfs_root_ / "class" / "tty", ec), end; !ec && it != end;
             it.increment(ec)) {
            usb_serial_device device;
            if (describe(it->path(), device))
                found.emplace_back(it->path().filename().string(), std::move(device));
        }
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<usb_serial_device> devices;
        devices.reserve(found.size());
        for (auto& entry : found)
            devices.push_back(std::move(entry.second));
        return devices;
    }

private:
    bool describe(const fs::path& tty, usb_serial_device& device) const
    {
        std::error_code ec;
        // The device link exists only for terminals backed by hardware;
        // virtual consoles and pseudo-terminals have none.
        if (!fs::exists(tty / "device", ec))
            return false;
        const fs::path real = fs::canonical(tty, ec);
        if (ec)
            return false;
        const fs::path top = fs::canonical(sysfs_root_, ec);
        if (ec)
            return false;
        for (fs::path dir = real.parent_path(); dir != top && dir.has_relative_path();
             dir = dir.parent_path()) {
            if (fs::exists(dir / "idVendor", ec) && fs::exists(dir / "idProduct", ec)) {
                device.vendor_id = read_usb_id(dir / "idVendor");
                device.product_id = read_usb_id(dir / "idProduct");
                device.product_name = without_trailing_blanks(read_first_line(dir / "product"));
                break;
            }
        }
        if (device.vendor_id == 0 && device.product_id == 0)
            return false;
        const std::string name = device_name_from_uevent(tty / "uevent");
        if (!is_safe_device_name(name))
            return false;
        device.device_path = (dev_root_ / name).string();
        return true;
    }

    fs::path sysfs_root_;
    fs::path dev_root_;
};

} // namespace

std::unique_ptr<usb_serial_enumerator> make_system_enumerator()
{
    return std::make_unique<sysfs_usb_serial_enumerator>(env_or("ROVIX_SYSFS_ROOT", "/sys"),
                                                         env_or("ROVIX_DEV_ROOT", "/dev"));
}

} // namespace rovix::serial_discovery
