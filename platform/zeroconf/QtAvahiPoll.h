#pragma once

#include <avahi-common/watch.h>

// Runs Avahi's client library on the Qt event loop of the calling thread:
// its file-descriptor watches become QSocketNotifiers and its timeouts
// QTimers, so no thread of Avahi's own is needed. Must outlive every Avahi
// object made with `api()`.
class QtAvahiPoll
{
public:
    QtAvahiPoll();
    QtAvahiPoll(const QtAvahiPoll&) = delete;
    QtAvahiPoll& operator=(const QtAvahiPoll&) = delete;

    const AvahiPoll* api() const { return &m_api; }

private:
    AvahiPoll m_api;
};
