#pragma once

#include "Requests.h"

#include <QObject>
#include <QVariant>

// Makes request handles for the QML tests and ends them on demand, the way
// an endpoint would when its device manager answers or its connection drops.
class RequestFixture : public QObject
{
    Q_OBJECT
public:
    // kind: "simple", "compilation", "pairing" or "breakpoints" (a handle
    // type that QML has no wrapper for).
    Q_INVOKABLE QVariant pending(const QString& kind) const;
    Q_INVOKABLE QVariant empty() const { return QVariant::fromValue(tovra::Request()); }

    // A simple request gets its empty result, a compilation request a
    // successful compilation, a pairing request network 0x1234 on channel 2.
    Q_INVOKABLE void succeed(const QVariant& request) const;
    Q_INVOKABLE void fail(const QVariant& request, int code) const;
    Q_INVOKABLE void cancel(const QVariant& request) const;

    // An owner for callbacks that the test deletes at once (QML's own
    // destroy() waits for the event loop).
    Q_INVOKABLE QObject* newOwner();
    Q_INVOKABLE void deleteOwner(QObject* owner) const { delete owner; }
};
