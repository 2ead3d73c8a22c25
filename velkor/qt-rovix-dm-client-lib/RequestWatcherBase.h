#pragma once

#include <QMetaObject>
#include <QObject>

namespace tovra::detail {

class RequestDataBase;

// Re-emits a request's signals from this object's event loop, so a slot
// connected to a watcher never runs inside the code that ended the request.
class RequestWatcherBase : public QObject
{
    Q_OBJECT
public:
    explicit RequestWatcherBase(QObject* parent = nullptr);

signals:
    void finished();
    void canceled();

protected:
    // Stops relaying the request followed so far and relays `request`
    // (none when null). Relays already queued for the earlier request are
    // dropped too.
    void relayFrom(RequestDataBase* request);

private:
    QMetaObject::Connection m_finished;
    QMetaObject::Connection m_canceled;
    quint64 m_generation = 0;
};

} // namespace tovra::detail
