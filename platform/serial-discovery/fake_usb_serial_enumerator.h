#pragma once

#include "usb_serial_enumerator.h"

#include <mutex>

namespace rovix::serial_discovery {

// Test double: enumerates whatever devices the test has set, and counts the
// passes so a test can wait for the next one.
class fake_usb_serial_enumerator final : public usb_serial_enumerator
{
public:
    void set_devices(std::vector<usb_serial_device> devices)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        devices_ = std::move(devices);
    }

    int passes() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return passes_;
    }

    std::vector<usb_serial_device> enumerate() override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++passes_;
        return devices_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<usb_serial_device> devices_;
    int passes_ = 0;
};

} // namespace rovix::serial_discovery
