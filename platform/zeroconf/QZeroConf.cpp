/*
 * Forwards each public DNS-SD call to a backend made once at construction, and relays every
 * backend signal under the same name. The backend comes from the process-wide factory when one is
 * set, otherwise it is the Avahi one. This object keeps its own copy of the service to publish, so
 * TXT entries added before publishing are carried into the next startServicePublish.
 */
#include "QZeroConf.h"

#include "AvahiZeroConfBackend.h"
#include "ZeroConfBackend.h"

namespace {

// A function-local static exists on first use whatever the static initialization order. An empty
// std::function here means the default backend.
QZeroConf::BackendFactory& backendFactory()
{
    static QZeroConf::BackendFactory factory;
    return factory;
}

} // namespace

QZeroConf::QZeroConf(QObject* parent) : QObject(parent)
{
    // Registered so the service and error types can travel through queued signal connections.
    qRegisterMetaType<QZeroConfService>();
    qRegisterMetaType<QZeroConf::error_t>();
    const BackendFactory& factory = backendFactory();
    m_backend = factory ? factory() : std::make_unique<AvahiZeroConfBackend>();
    // A child, so that findChild reaches it (tests drive fake backends).
    m_backend->setParent(this);
    connect(m_backend.get(), &ZeroConfBackend::serviceAdded, this, &QZeroConf::serviceAdded);
    connect(m_backend.get(), &ZeroConfBackend::serviceUpdated, this, &QZeroConf::serviceUpdated);
    connect(m_backend.get(), &ZeroConfBackend::serviceRemoved, this, &QZeroConf::serviceRemoved);
    connect(m_backend.get(), &ZeroConfBackend::servicePublished, this, &QZeroConf::servicePublished);
    connect(m_backend.get(), &ZeroConfBackend::error, this, &QZeroConf::error);
    connect(m_backend.get(), &ZeroConfBackend::browserStateChanged, this, &QZeroConf::browserStateChanged);
}

QZeroConf::~QZeroConf()
{
    // Freed here rather than by QObject's child list so that the backend
    // goes while this object is still whole.
    m_backend->disconnect(this);
    m_backend.reset();
}

void QZeroConf::startBrowser(const QString& type, QAbstractSocket::NetworkLayerProtocol protocol)
{
    m_backend->startBrowser(type, protocol);
}

void QZeroConf::stopBrowser()
{
    m_backend->stopBrowser();
}

bool QZeroConf::browserExists() const
{
    return m_backend->browserExists();
}

void QZeroConf::startServicePublish(const QString& name, const QString& type, const QString& domain,
                                    quint16 port)
{
    m_published.setName(name);
    m_published.setType(type);
    m_published.setDomain(domain);
    m_published.setPort(port);
    m_backend->startServicePublish(m_published);
}

void QZeroConf::stopServicePublish()
{
    m_backend->stopServicePublish();
}

bool QZeroConf::publishExists() const
{
    return m_backend->publishExists();
}

void QZeroConf::addServiceTxtRecord(const QByteArray& key, const QByteArray& value)
{
    // Edits land in m_published even when nothing is published, so they become part of the next
    // startServicePublish. The backend hears of them only while a publish exists.
    TxtRecord::Map txt = m_published.txt();
    txt.insert(key, value);
    m_published.setTxt(txt);
    if (m_backend->publishExists())
        m_backend->updateServiceTxt(txt);
}

void QZeroConf::clearServiceTxtRecords()
{
    m_published.setTxt({});
    if (m_backend->publishExists())
        m_backend->updateServiceTxt({});
}

void QZeroConf::setBackendFactory(BackendFactory factory)
{
    backendFactory() = std::move(factory);
}
