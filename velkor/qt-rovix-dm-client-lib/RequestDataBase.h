#pragma once

#include "Error.h"

#include <QObject>
#include <atomic>
#include <mutex>
#include <optional>

namespace tovra::detail {

// The shared state of one request, whatever its result type. The endpoint's
// table of pending requests holds these; the typed part lives in RequestData.
class RequestDataBase : public QObject
{
    Q_OBJECT
public:
    RequestDataBase(uint32_t id, uint32_t resultTypeTag);

    uint32_t id() const { return m_id; }
    // Tells which RequestData instantiation this object is.
    uint32_t resultTypeTag() const { return m_resultTypeTag; }

    bool isCanceled() const { return m_canceled.load(); }
    bool hasError() const;
    Error error() const;
    virtual bool hasResult() const = 0;
    // Canceled, failed or holding a result.
    bool isFinished() const;

    void setError(const Error& error);
    void cancel();

    // Runs the calling thread's event loop in slices of at most 100 ms until
    // the request ends; sleeps between events instead of polling.
    void waitUntilEnded();

signals:
    void finished();
    void canceled();

protected:
    // Guards the stored error and the stored result.
    mutable std::mutex m_mutex;

private:
    const uint32_t m_id;
    const uint32_t m_resultTypeTag;
    std::atomic_bool m_canceled{false};
    std::optional<Error> m_error;
};

} // namespace tovra::detail
