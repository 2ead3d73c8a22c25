#pragma once

#include "rovix2_fwupgrade_impl.h"
#include "serial_acceptor.h"

#include "robot_state.h"

#include <boost/asio/io_context.hpp>

#include <optional>

namespace tovra {

// Waits for a robot on USB and flashes the pages into it. Once the upgrade has
// ended, well or not, it stops the context and keeps what the robot was left
// running.
class rovix2_upgrade_service
{
public:
    rovix2_upgrade_service(boost::asio::io_context& context, firmware_page_list pages, std::uint32_t options);

    void accept();
    // Empty while no upgrade has ended.
    std::optional<robot_state> outcome() const { return outcome_; }

private:
    void on_accepted(const boost::system::error_code& error, const std::shared_ptr<usb_serial_port>& port);

    boost::asio::io_context& context_;
    serial_acceptor acceptor_;
    firmware_page_list pages_;
    std::uint32_t options_;
    std::optional<robot_state> outcome_;
};

} // namespace tovra
