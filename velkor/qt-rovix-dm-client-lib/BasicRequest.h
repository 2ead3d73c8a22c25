#pragma once

#include "RequestData.h"

#include <QRandomGenerator64>
#include <memory>

namespace tovra {

// A handle on one asynchronous request whose result is a T or an Error.
// Copies share the same state; an empty handle stands for a command that had
// nothing to send and counts as finished and canceled.
template <typename T> class BasicRequest
{
public:
    using result_type = T;
    using data_type = detail::RequestData<T>;

    BasicRequest() = default;
    explicit BasicRequest(std::shared_ptr<data_type> data) : m_data(std::move(data)) {}
    virtual ~BasicRequest() = default;

    // A new pending request under a random 32-bit id.
    static BasicRequest create()
    {
        quint32 id = 0;
        QRandomGenerator64::global()->fillRange(&id, 1);
        return BasicRequest(std::make_shared<data_type>(id));
    }

    uint32_t id() const { return m_data ? m_data->id() : 0; }
    bool isFinished() const { return !m_data || m_data->isFinished(); }
    bool isCanceled() const { return !m_data || m_data->isCanceled(); }
    bool success() const { return m_data && !m_data->isCanceled() && m_data->hasResult(); }
    Error error() const { return m_data ? m_data->error() : Error(); }

    // Waits, running the event loop, until the request ends; a default value
    // when it ended without a result.
    T result() const
    {
        if (!m_data)
            return T();
        m_data->waitUntilEnded();
        return m_data->resultCopy();
    }

    const std::shared_ptr<data_type>& data() const { return m_data; }

protected:
    std::shared_ptr<data_type> m_data;
};

} // namespace tovra
