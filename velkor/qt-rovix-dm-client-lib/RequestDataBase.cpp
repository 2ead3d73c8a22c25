#include "RequestDataBase.h"

#include "DispatchScope.h"

#include <QEventLoop>
#include <QTimer>

namespace tovra::detail {

namespace {
constexpr int kWaitSliceMs = 100;
}

RequestDataBase::RequestDataBase(uint32_t id, uint32_t resultTypeTag)
    : m_id(id), m_resultTypeTag(resultTypeTag)
{}

bool RequestDataBase::hasError() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_error.has_value();
}

Error RequestDataBase::error() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_error.value_or(Error());
}

bool RequestDataBase::isFinished() const
{
    return isCanceled() || hasError() || hasResult();
}

void RequestDataBase::setError(const Error& error)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_error = error;
    }
    emit finished();
}

void RequestDataBase::cancel()
{
    m_canceled.store(true);
    emit finished();
    emit canceled();
}

void RequestDataBase::waitUntilEnded()
{
    QEventLoop loop;
    // Connected before the first check, so an end that comes from another
    // thread in between still wakes the loop.
    connect(this, &RequestDataBase::finished, &loop, &QEventLoop::quit);
    QTimer slice;
    slice.setSingleShot(true);
    connect(&slice, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The answer may be read by the very connection whose message is being
    // handled around this wait.
    if (!isFinished())
        DispatchScope::waitStarts();
    while (!isFinished()) {
        slice.start(kWaitSliceMs);
        loop.exec(QEventLoop::AllEvents);
    }
}

} // namespace tovra::detail
