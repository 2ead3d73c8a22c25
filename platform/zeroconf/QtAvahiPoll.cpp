#include "QtAvahiPoll.h"

#include <QSocketNotifier>
#include <QTimer>

#include <avahi-common/timeval.h>

#include <limits>

// Avahi declares these two types opaque and leaves them to the poll
// implementation. Avahi may free either from inside its own callback, so
// the Qt objects are released with deleteLater and nothing touches the
// struct after the callback returns.
struct AvahiWatch
{
    int fd;
    AvahiWatchCallback callback;
    void* userdata;
    AvahiWatchEvent happened;
    QSocketNotifier* reader;
    QSocketNotifier* writer;
};

struct AvahiTimeout
{
    AvahiTimeoutCallback callback;
    void* userdata;
    QTimer* timer;
};

namespace {

void dispatch(AvahiWatch* watch, AvahiWatchEvent event)
{
    watch->happened = event;
    watch->callback(watch, watch->fd, event, watch->userdata);
}

void watchUpdate(AvahiWatch* watch, AvahiWatchEvent events)
{
    // A read notifier also wakes up on hang-up and error, which Avahi then
    // sees when it reads.
    watch->reader->setEnabled(events & (AVAHI_WATCH_IN | AVAHI_WATCH_ERR | AVAHI_WATCH_HUP));
    watch->writer->setEnabled(events & AVAHI_WATCH_OUT);
}

AvahiWatch* watchNew(const AvahiPoll*, int fd, AvahiWatchEvent events, AvahiWatchCallback callback,
                     void* userdata)
{
    auto* watch = new AvahiWatch{fd, callback, userdata, AvahiWatchEvent(0), nullptr, nullptr};
    watch->reader = new QSocketNotifier(fd, QSocketNotifier::Read);
    watch->writer = new QSocketNotifier(fd, QSocketNotifier::Write);
    QObject::connect(watch->reader, &QSocketNotifier::activated,
                     [watch] { dispatch(watch, AVAHI_WATCH_IN); });
    QObject::connect(watch->writer, &QSocketNotifier::activated,
                     [watch] { dispatch(watch, AVAHI_WATCH_OUT); });
    watchUpdate(watch, events);
    return watch;
}

AvahiWatchEvent watchGetEvents(AvahiWatch* watch)
{
    return watch->happened;
}

void watchFree(AvahiWatch* watch)
{
    for (QSocketNotifier* notifier : {watch->reader, watch->writer}) {
        notifier->setEnabled(false);
        notifier->disconnect();
        notifier->deleteLater();
    }
    delete watch;
}

void timeoutUpdate(AvahiTimeout* timeout, const struct timeval* when)
{
    if (!when) {
        timeout->timer->stop();
        return;
    }
    // `when` is absolute; a time already past fires at the next pass.
    const AvahiUsec remaining = -avahi_age(when);
    const AvahiUsec ms = remaining <= 0 ? 0 : (remaining + 999) / 1000;
    timeout->timer->start(int(qMin<AvahiUsec>(ms, std::numeric_limits<int>::max())));
}

AvahiTimeout* timeoutNew(const AvahiPoll*, const struct timeval* when, AvahiTimeoutCallback callback,
                         void* userdata)
{
    auto* timeout = new AvahiTimeout{callback, userdata, new QTimer};
    timeout->timer->setSingleShot(true);
    QObject::connect(timeout->timer, &QTimer::timeout,
                     [timeout] { timeout->callback(timeout, timeout->userdata); });
    timeoutUpdate(timeout, when);
    return timeout;
}

void timeoutFree(AvahiTimeout* timeout)
{
    timeout->timer->stop();
    timeout->timer->disconnect();
    timeout->timer->deleteLater();
    delete timeout;
}

} // namespace

QtAvahiPoll::QtAvahiPoll()
{
    m_api.userdata = this;
    m_api.watch_new = watchNew;
    m_api.watch_update = watchUpdate;
    m_api.watch_get_events = watchGetEvents;
    m_api.watch_free = watchFree;
    m_api.timeout_new = timeoutNew;
    m_api.timeout_update = timeoutUpdate;
    m_api.timeout_free = timeoutFree;
}
