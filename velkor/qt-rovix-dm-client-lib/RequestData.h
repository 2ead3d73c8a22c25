#pragma once

#include "RequestDataBase.h"
#include "RequestResultTypes.h"

namespace tovra::detail {

// The shared state of one request whose result is a T.
template <typename T> class RequestData : public RequestDataBase
{
public:
    explicit RequestData(uint32_t id) : RequestDataBase(id, request_result_tag<T>::value) {}

    bool hasResult() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_result.has_value();
    }

    void setResult(T result)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_result = std::move(result);
        }
        emit finished();
    }

    // A default value when the request ended without a result.
    T resultCopy() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_result.value_or(T());
    }

private:
    std::optional<T> m_result;
};

// The typed view of a pending request, or null when its result type is not T.
template <typename T> RequestData<T>* request_cast(RequestDataBase* request)
{
    if (!request || request->resultTypeTag() != request_result_tag<T>::value)
        return nullptr;
    return static_cast<RequestData<T>*>(request);
}

} // namespace tovra::detail
