#pragma once

#include "BasicRequest.h"
#include "RequestWatcherBase.h"

namespace tovra {

// Follows one request and relays its `finished` and `canceled` through the
// event loop.
template <typename T> class BasicRequestWatcher : public detail::RequestWatcherBase, public BasicRequest<T>
{
public:
    explicit BasicRequestWatcher(const BasicRequest<T>& request = {}, QObject* parent = nullptr)
        : detail::RequestWatcherBase(parent)
    {
        setRequest(request);
    }

    void setRequest(const BasicRequest<T>& request)
    {
        relayFrom(request.data().get());
        this->m_data = request.data();
    }
};

} // namespace tovra
