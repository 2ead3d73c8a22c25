#pragma once

#include "serial_acceptor_service.h"
#include "usb_serial_port.h"

#include <boost/asio/io_context.hpp>

#include <initializer_list>
#include <vector>

namespace tovra {

// Waits for USB serial devices with one of the given USB ids, in the shape
// of a socket acceptor: each accept hands one such device to the caller.
class serial_acceptor
{
public:
    serial_acceptor(boost::asio::io_context& context, std::initializer_list<usb_device_identifier> ids)
        : service_(boost::asio::use_service<serial_acceptor_service>(context)), compatible_(ids)
    {}

    const std::vector<usb_device_identifier>& compatible_devices() const { return compatible_; }
    serial_acceptor_service& service() { return service_; }

private:
    serial_acceptor_service& service_;
    std::vector<usb_device_identifier> compatible_;
};

} // namespace tovra
