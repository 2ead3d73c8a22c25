#pragma once

#include "rovix2_fwupgrade_impl.h"
#include "serial_acceptor.h"

#include <boost/asio/io_context.hpp>

namespace tovra {

// Waits for a robot on USB and flashes the pages into it. The progress
// callback ends the process: exit code 0 when done, 1 on the first error.
class rovix2_upgrade_service
{
public:
    rovix2_upgrade_service(boost::asio::io_context& context, firmware_page_list pages, std::uint32_t options);

    void accept();

private:
    void on_accepted(const boost::system::error_code& error, const std::shared_ptr<usb_serial_port>& port);

    boost::asio::io_context& context_;
    serial_acceptor acceptor_;
    firmware_page_list pages_;
    std::uint32_t options_;
};

} // namespace tovra
