#pragma once

#include "usb_serial_enumerator.h"
#include "usb_serial_port.h"

#include <boost/asio/deadline_timer.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/io_context_strand.hpp>
#include <boost/signals2/signal.hpp>
#include <boost/system/error_code.hpp>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace tovra {

class serial_acceptor;

// Finds USB serial devices for queued accept requests by enumerating the
// system's devices: 1 ms after a request, then every 500 ms while requests
// wait. A device is handed out once, until it is seen to disappear.
class serial_acceptor_service : public boost::asio::io_context::service
{
public:
    static boost::asio::io_context::id id;

    struct request
    {
        serial_acceptor* acceptor;
        usb_serial_port* port;
        std::function<void(boost::system::error_code)> handler;
    };

    explicit serial_acceptor_service(boost::asio::io_context& context);

    // Queues a request; `handler` is later posted once, with success, after
    // `port` has been filled in and opened.
    template <typename Handler>
    void accept_async(serial_acceptor& acceptor, usb_serial_port& port, Handler&& handler)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back({&acceptor, &port, std::forward<Handler>(handler)});
        }
        register_request();
    }

    void remove_connected_device(const std::string& path);
    void free_device(const std::string& path);

    // Replaces the system's enumerator (tests use a fixture or a double).
    void set_enumerator(std::unique_ptr<rovix::serial_discovery::usb_serial_enumerator> enumerator);

    // Emitted with the path of a device that disappeared.
    boost::signals2::signal<void(const std::string&)> device_removed;

private:
    void shutdown() override;
    void register_request();
    void on_active_timer(const boost::system::error_code& error);
    void handle_request_by_active_enumeration();
    bool is_compatible(const rovix::serial_discovery::usb_serial_device& device,
                       const std::vector<usb_device_identifier>& ids) const;

    std::mutex mutex_;
    std::deque<request> requests_;
    boost::asio::io_context& context_;
    boost::asio::io_context::strand strand_;
    std::vector<std::string> known_devices_;
    std::vector<std::string> connected_devices_;
    // Paths already reported as refused or held by another program, so that
    // it is said once and not every pass.
    std::set<std::string> reported_devices_;
    std::unique_ptr<rovix::serial_discovery::usb_serial_enumerator> enumerator_;
    boost::asio::deadline_timer timer_;
};

} // namespace tovra
