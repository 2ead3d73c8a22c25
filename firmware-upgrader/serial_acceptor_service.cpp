/*
 * Pairs queued accept requests with USB serial devices by polling an enumerator from a
 * strand-bound deadline timer. Each new request restarts the timer at 1 ms. Each expiry runs one
 * pass under mutex_, and the timer is set again for 500 ms while requests wait. A pass opens the
 * first free compatible device into the head request's port and posts that request's handler. It
 * then compares the paths it saw with the previous pass to report devices that went away.
 */
#include "serial_acceptor_service.h"

#include "log.h"
#include "serial_acceptor.h"

#include <boost/asio/bind_executor.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/bind_handler.hpp>

#include <algorithm>
#include <cerrno>

#define FW_LOG(lvl, ...) tovra::log(spdlog::level::lvl, __FILE__, __LINE__, __VA_ARGS__)

namespace tovra {

boost::asio::io_context::id serial_acceptor_service::id;

namespace {

// A new request looks at the devices almost at once, then as long as it
// waits, every half second.
const boost::posix_time::milliseconds first_enumeration_delay{1};
const boost::posix_time::milliseconds enumeration_interval{500};

bool contains(const std::vector<std::string>& list, const std::string& path)
{
    return std::find(list.begin(), list.end(), path) != list.end();
}

void remove_first(std::vector<std::string>& list, const std::string& path)
{
    auto it = std::find(list.begin(), list.end(), path);
    if (it != list.end())
        list.erase(it);
}

} // namespace

serial_acceptor_service::serial_acceptor_service(boost::asio::io_context& context)
    : boost::asio::io_context::service(context), context_(context), strand_(context),
      enumerator_(rovix::serial_discovery::make_system_enumerator()), timer_(context)
{
    FW_LOG(info, "Serial monitoring service: started");
}

void serial_acceptor_service::set_enumerator(
    std::unique_ptr<rovix::serial_discovery::usb_serial_enumerator> enumerator)
{
    std::lock_guard<std::mutex> lock(mutex_);
    enumerator_ = std::move(enumerator);
}

void serial_acceptor_service::shutdown()
{
    FW_LOG(info, "Serial monitoring service: Stopped");
    boost::system::error_code ignored;
    timer_.cancel(ignored);
}

void serial_acceptor_service::register_request()
{
    // Setting a new expiry cancels any pending wait, whose handler then sees an error and returns,
    // so each request restarts the polling chain at 1 ms.
    timer_.expires_from_now(first_enumeration_delay);
    timer_.async_wait(boost::asio::bind_executor(
        strand_, [this](const boost::system::error_code& error) { on_active_timer(error); }));
}

void serial_acceptor_service::on_active_timer(const boost::system::error_code& error)
{
    if (error)
        return;
    std::lock_guard<std::mutex> lock(mutex_);
    handle_request_by_active_enumeration();
    // Polling stops once every request is served; the next accept_async starts it again.
    if (!requests_.empty()) {
        timer_.expires_from_now(enumeration_interval);
        timer_.async_wait(boost::asio::bind_executor(
            strand_, [this](const boost::system::error_code& error) { on_active_timer(error); }));
    }
}

bool serial_acceptor_service::is_compatible(const rovix::serial_discovery::usb_serial_device& device,
                                            const std::vector<usb_device_identifier>& ids) const
{
    // Matches on the vendor and product pair alone, so one acceptor's list decides for every
    // device.
    const usb_device_identifier id{device.vendor_id, device.product_id};
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void serial_acceptor_service::handle_request_by_active_enumeration()
{
    if (requests_.empty())
        return;
    // One list serves the whole pass, also for requests behind the head.
    const std::vector<usb_device_identifier> ids = requests_.front().acceptor->compatible_devices();
    std::vector<std::string> seen;

    // Every compatible device with a path goes into seen, even once no request is left, so the
    // removal check below sees all of them.
    for (const auto& device : enumerator_->enumerate()) {
        if (!is_compatible(device, ids) || device.device_path.empty())
            continue;
        const std::string& path = device.device_path;
        seen.push_back(path);
        // A path handed out earlier is skipped until it disappears or free_device releases it.
        if (requests_.empty() || contains(connected_devices_, path))
            continue;
        FW_LOG(trace, "device : {:#06X}-{:#06X} on {}", device.vendor_id, device.product_id, path);

        auto& head = requests_.front();
        head.port->device_path = path;
        head.port->usb_id = {device.vendor_id, device.product_id};
        head.port->product_name = device.product_name;
        // On failure the head request stays queued and the next device is tried for it.
        if (const auto error = head.port->open(path)) {
            // A refused device needs the user to act; one that another
            // program holds for itself is waited for. Either is said once.
            const bool refused = error.value() == EACCES || error.value() == EPERM;
            const bool held = error.value() == EBUSY;
            if ((refused || held) && reported_devices_.insert(path).second) {
                if (refused)
                    FW_LOG(err, "Cannot open {}: {}", path, error.message());
                else
                    FW_LOG(info, "{} is held by another program: waiting until it lets go", path);
            }
            continue;
        }
        reported_devices_.erase(path);
        // The handler is moved out before pop_front and posted rather than called, so it never
        // runs inside this pass.
        auto handler = std::move(head.handler);
        requests_.pop_front();
        boost::asio::post(context_,
                          boost::beast::bind_handler(std::move(handler), boost::system::error_code{}));
        connected_devices_.push_back(path);
    }

    // known_devices_ holds the previous pass's paths. If one pass sees A and B and the next sees
    // only B, A leaves the connected and reported paths, and device_removed fires with A while
    // mutex_ is held.
    for (const auto& path : known_devices_) {
        if (contains(seen, path))
            continue;
        FW_LOG(err, "Removed {}", path);
        remove_connected_device(path);
        reported_devices_.erase(path);
        device_removed(path);
    }
    known_devices_ = std::move(seen);
}

// Takes no lock; the pass above calls it with mutex_ already held.
void serial_acceptor_service::remove_connected_device(const std::string& path)
{
    remove_first(connected_devices_, path);
}

void serial_acceptor_service::free_device(const std::string& path)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Forgetting the path in both lists makes the next pass offer it to a waiting request and
        // not report it as removed.
        remove_first(known_devices_, path);
        remove_first(connected_devices_, path);
    }
    // Waits on the timer's current expiry instead of setting one, then runs one pass without
    // setting the timer again.
    timer_.async_wait(boost::asio::bind_executor(strand_, [this](const boost::system::error_code& error) {
        if (error)
            return;
        std::lock_guard<std::mutex> lock(mutex_);
        handle_request_by_active_enumeration();
    }));
}

} // namespace tovra
