#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rovix::serial_discovery {

// One serial device that hangs below a USB device.
struct usb_serial_device
{
    std::uint16_t vendor_id = 0;
    std::uint16_t product_id = 0;
    std::string product_name; // without trailing blanks; may be empty
    std::string device_path;  // the device node to open
};

// Lists the USB serial devices present now, in a fixed order (by the
// kernel's name of the terminal), so that two calls on an unchanged system
// give the same list.
class usb_serial_enumerator
{
public:
    virtual ~usb_serial_enumerator() = default;
    virtual std::vector<usb_serial_device> enumerate() = 0;
};

// The system's enumerator. On Linux it reads <sysfs>/class/tty and climbs
// each terminal's device path to its USB device; the roots come from the
// environment variables ROVIX_SYSFS_ROOT (default /sys) and ROVIX_DEV_ROOT
// (default /dev), read when this is called.
std::unique_ptr<usb_serial_enumerator> make_system_enumerator();

} // namespace rovix::serial_discovery
