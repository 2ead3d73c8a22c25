#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/serial_port.hpp>
#include <boost/system/error_code.hpp>

#include <cstdint>
#include <string>

namespace tovra {

struct usb_device_identifier
{
    std::uint16_t vendor_id = 0;
    std::uint16_t product_id = 0;

    bool operator==(const usb_device_identifier& other) const
    {
        return vendor_id == other.vendor_id && product_id == other.product_id;
    }
};

// The robot as it shows itself on USB.
constexpr usb_device_identifier rovix2_usb_device{0x0617, 0x000A};

// A serial port found on USB, filled in and opened by the acceptor.
class usb_serial_port
{
public:
    explicit usb_serial_port(boost::asio::io_context& context) : serial_port(context) {}

    // Opens the device for exclusive use by this process's descriptor.
    boost::system::error_code open(const std::string& path);
    // Releases the port so that the device path can be opened again, also
    // by a user without the right to break the exclusive use.
    void close();

    boost::asio::serial_port serial_port;
    usb_device_identifier usb_id;
    std::string product_name;
    std::string device_path;
};

} // namespace tovra
