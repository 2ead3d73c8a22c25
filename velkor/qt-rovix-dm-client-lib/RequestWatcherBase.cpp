/*
 * Forwards one request's finished and canceled signals at a time, queued into this watcher's
 * thread.
 */
#include "RequestWatcherBase.h"

#include "RequestDataBase.h"

namespace tovra::detail {

RequestWatcherBase::RequestWatcherBase(QObject* parent) : QObject(parent) {}

void RequestWatcherBase::relayFrom(RequestDataBase* request)
{
    disconnect(m_finished);
    disconnect(m_canceled);
    // Queued calls from an earlier request may already be posted; their stale generation makes
    // them drop. A null request only stops relaying.
    const quint64 generation = ++m_generation;
    if (!request)
        return;
    m_finished = connect(
        request, &RequestDataBase::finished, this,
        [this, generation] {
            if (generation == m_generation)
                emit finished();
        },
        Qt::QueuedConnection);
    m_canceled = connect(
        request, &RequestDataBase::canceled, this,
        [this, generation] {
            if (generation == m_generation)
                emit canceled();
        },
        Qt::QueuedConnection);
}

} // namespace tovra::detail
