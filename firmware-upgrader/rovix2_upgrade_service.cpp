/*
 * Waits for a USB device with the rovix2 id and runs one upgrade on it. accept() starts an
 * asynchronous accept. on_accepted re-arms it on error; otherwise it runs the blocking upgrade on
 * the thread running the context, keeps the robot's end state and stops the context. After one
 * upgrade no further accept is started.
 */
#include "rovix2_upgrade_service.h"

#include "log.h"

#define FW_LOG(lvl, ...) tovra::log(spdlog::level::lvl, __FILE__, __LINE__, __VA_ARGS__)

namespace tovra {

rovix2_upgrade_service::rovix2_upgrade_service(boost::asio::io_context& context, firmware_page_list pages,
                                               std::uint32_t options)
    : context_(context), acceptor_(context, {rovix2_usb_device}), pages_(std::move(pages)), options_(options)
{}

void rovix2_upgrade_service::accept()
{
    // The port is shared with the handler, so it outlives accept_async until the handler has run.
    auto port = std::make_shared<usb_serial_port>(context_);
    // The handler holds a raw this: the service must outlive the context's run.
    acceptor_.service().accept_async(
        acceptor_, *port, [this, port](const boost::system::error_code& error) { on_accepted(error, port); });
}

void rovix2_upgrade_service::on_accepted(const boost::system::error_code& error,
                                         const std::shared_ptr<usb_serial_port>& port)
{
    if (error) {
        // Any accept error simply waits again, so waiting lasts until a device comes or the
        // context is stopped.
        accept();
        return;
    }
    // The procedure opens the path itself.
    port->close();
    FW_LOG(info, "New Velkor endpoint over USB device connected");
    // Node id 0 makes the procedure ask the robot for its id. The callback only logs, so the run's
    // result is read from the outcome.
    outcome_ = details::upgrade_rovix2_serial_endpoint(
        port->device_path, pages_, 0,
        [](boost::system::error_code error, double progress, bool done) {
            FW_LOG(trace, "{} - {} - {}", progress, done, error);
        },
        options_);
    context_.stop();
}

} // namespace tovra
