/*
 * Test backend that records what its owner asked for and turns announce, withdraw and fail calls
 * into the signals a real backend would send, with no network involved. Services seen while
 * browsing live in m_seen, keyed by name. They are cleared on every start, stop and failure, so a
 * restarted browser reports each service as new again.
 */
#include "FakeZeroConfBackend.h"

#include <utility>

void FakeZeroConfBackend::install()
{
    QZeroConf::setBackendFactory([] { return std::make_unique<FakeZeroConfBackend>(); });
}

// Checks the owner itself first, then searches its children recursively; this finds the backend
// because QZeroConf parents its backend to itself. Returns null when neither matches.
FakeZeroConfBackend* FakeZeroConfBackend::of(const QObject* owner)
{
    if (auto* self = qobject_cast<FakeZeroConfBackend*>(const_cast<QObject*>(owner)))
        return self;
    return owner->findChild<FakeZeroConfBackend*>();
}

void FakeZeroConfBackend::startBrowser(const QString& type, QAbstractSocket::NetworkLayerProtocol protocol)
{
    m_type = type;
    m_protocol = protocol;
    m_seen.clear();
    ++m_starts;
    // std::exchange returns the old flag, so browserStateChanged fires only on a change from
    // stopped to running; a restart while already browsing only bumps m_starts.
    if (!std::exchange(m_browsing, true))
        emit browserStateChanged();
}

void FakeZeroConfBackend::stopBrowser()
{
    m_seen.clear();
    if (std::exchange(m_browsing, false))
        emit browserStateChanged();
}

void FakeZeroConfBackend::startServicePublish(const QZeroConfService& service)
{
    m_publishing = true;
    m_published = service;
    emit servicePublished(service.name());
}

void FakeZeroConfBackend::updateServiceTxt(const TxtRecord::Map& txt)
{
    m_published.setTxt(txt);
}

void FakeZeroConfBackend::stopServicePublish()
{
    m_publishing = false;
}

void FakeZeroConfBackend::announce(const QZeroConfService& service)
{
    if (!m_browsing || service.type() != m_type)
        return;
    // A known name is updated only when some field differs (operator== compares all of them), so
    // an identical repeat announcement emits nothing.
    auto it = m_seen.find(service.name());
    if (it == m_seen.end()) {
        m_seen.insert(service.name(), service);
        emit serviceAdded(service);
    } else if (*it != service) {
        *it = service;
        emit serviceUpdated(service);
    }
}

void FakeZeroConfBackend::withdraw(const QString& name)
{
    auto it = m_seen.find(name);
    if (it == m_seen.end())
        return;
    // Copied before the erase, because the iterator's value is gone afterwards.
    const QZeroConfService service = *it;
    m_seen.erase(it);
    emit serviceRemoved(service);
}

void FakeZeroConfBackend::fail(QZeroConf::error_t code)
{
    // The error goes out before browserStateChanged, so a listener handling it already sees
    // browserExists answer false.
    const bool wasBrowsing = std::exchange(m_browsing, false);
    m_seen.clear();
    emit error(code);
    if (wasBrowsing)
        emit browserStateChanged();
}
