/*
 * Connects the zeroconf backend to Avahi through one client, fed by m_poll, that carries a service
 * browser, a resolver for each service found and an entry group for the published service. Start
 * requests record what is wanted in m_browseWanted and m_publishWanted. Browsing waits for a
 * daemon that is not there yet, while publishing gives up. clientStateChanged creates or resets
 * the browser and group as the daemon comes and goes, and dropClient replaces a failed client.
 * Found services live in m_found under a key of interface, protocol, name, type and domain.
 * m_unresolved queues keys until a resolver is free under kMaxOpenResolvers, and errors raised
 * inside a request are queued so that they arrive after it returns.
 */
#include "AvahiZeroConfBackend.h"

#include "ZeroConfLogging.h"

#include <avahi-common/alternative.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>

#include <QPointer>
#include <QTimer>
#include <utility>

namespace {

// Avahi may pass null strings; they become empty text so keys and names are still built.
QString text(const char* s)
{
    return QString::fromUtf8(s ? s : "");
}

// Any protocol other than IPv4 or IPv6 becomes AVAHI_PROTO_UNSPEC, so browsing and resolving then
// cover both.
AvahiProtocol avahiProtocol(QAbstractSocket::NetworkLayerProtocol protocol)
{
    switch (protocol) {
    case QAbstractSocket::IPv4Protocol:
        return AVAHI_PROTO_INET;
    case QAbstractSocket::IPv6Protocol:
        return AVAHI_PROTO_INET6;
    default:
        return AVAHI_PROTO_UNSPEC;
    }
}

// The same service seen on two interfaces, or over both IPv4 and IPv6, gets two keys and so two
// entries in m_found.
QString foundKey(AvahiIfIndex interface, AvahiProtocol protocol, const char* name, const char* type,
                 const char* domain)
{
    return QStringLiteral("%1/%2/%3/%4/%5")
        .arg(interface)
        .arg(protocol)
        .arg(text(name), text(type), text(domain));
}

// Each item is copied with its exact size, so entries holding '=' or arbitrary bytes survive; a
// null list gives an empty list.
QList<QByteArray> txtEntries(AvahiStringList* list)
{
    // Avahi keeps the entries last first.
    QList<QByteArray> entries;
    for (AvahiStringList* item = list; item; item = avahi_string_list_get_next(item))
        entries.prepend(QByteArray(reinterpret_cast<const char*>(avahi_string_list_get_text(item)),
                                   int(avahi_string_list_get_size(item))));
    return entries;
}

// An empty map gives a null list. The caller owns the result and frees it with
// avahi_string_list_free.
AvahiStringList* avahiTxt(const TxtRecord::Map& txt)
{
    AvahiStringList* list = nullptr;
    for (const QByteArray& entry : TxtRecord::entries(txt))
        list = avahi_string_list_add_arbitrary(list, reinterpret_cast<const uint8_t*>(entry.constData()),
                                               size_t(entry.size()));
    return list;
}

// An empty domain is passed as null, which makes Avahi use its default domain.
const char* cstrOrNull(const QByteArray& bytes)
{
    return bytes.isEmpty() ? nullptr : bytes.constData();
}

} // namespace

AvahiZeroConfBackend::~AvahiZeroConfBackend()
{
    // Frees the browser, the resolvers and the entry group with it.
    if (m_client)
        avahi_client_free(m_client);
}

// Replaces any current browse: stopBrowser forgets the services of the old type before the new
// type is stored.
void AvahiZeroConfBackend::startBrowser(const QString& type, QAbstractSocket::NetworkLayerProtocol protocol)
{
    stopBrowser();
    m_browseWanted = true;
    m_browseType = type;
    m_browseProtocol = avahiProtocol(protocol);
    // ensureClient has already queued the error; clearing the wish keeps a later client from
    // browsing anyway.
    if (!ensureClient()) {
        m_browseWanted = false;
        return;
    }
    if (avahi_client_get_state(m_client) == AVAHI_CLIENT_CONNECTING) {
        // Browsing starts when the daemon comes (a boot that starts it
        // late, a restart), and says so through `browserStateChanged`.
        qCWarning(lcPlatformZeroConf) << "no DNS-SD daemon yet; browsing starts when it comes";
        // The wish stays set, so clientStateChanged creates the browser once the daemon runs.
        queueError(QZeroConf::daemonUnavailable);
        return;
    }
    // A new connection may have started it from its state callback already.
    if (avahi_client_get_state(m_client) == AVAHI_CLIENT_S_RUNNING && !m_browser)
        createBrowser();
}

// The wish is cleared first, so a client that reaches the running state later creates no browser.
void AvahiZeroConfBackend::stopBrowser()
{
    m_browseWanted = false;
    freeBrowser();
}

// Any earlier service is withdrawn first by freeing its group, and the new one replaces m_publish.
void AvahiZeroConfBackend::startServicePublish(const QZeroConfService& service)
{
    stopServicePublish();
    m_publishWanted = true;
    m_publish = service;
    if (!ensureClient()) {
        m_publishWanted = false;
        return;
    }
    // A service is announced only by a daemon that runs now; one that goes
    // away later announces it again when it is back.
    if (avahi_client_get_state(m_client) == AVAHI_CLIENT_CONNECTING) {
        qCWarning(lcPlatformZeroConf) << "no DNS-SD daemon to announce" << m_publish.name();
        m_publishWanted = false;
        queueError(QZeroConf::daemonUnavailable);
        return;
    }
    // The group may already exist, made by the state callback that ran inside ensureClient.
    if (avahi_client_get_state(m_client) == AVAHI_CLIENT_S_RUNNING && !m_group)
        registerService();
}

// The TXT map is stored in any case, so a later registration uses it. An empty group was reset by
// a host rename or a collision and has nothing live to update.
void AvahiZeroConfBackend::updateServiceTxt(const TxtRecord::Map& txt)
{
    m_publish.setTxt(txt);
    if (!m_group || avahi_entry_group_is_empty(m_group))
        return; // announced with the service when it is registered
    const QByteArray name = m_publish.name().toUtf8();
    const QByteArray type = m_publish.type().toUtf8();
    const QByteArray domain = m_publish.domain().toUtf8();
    AvahiStringList* list = avahiTxt(txt);
    const int result = avahi_entry_group_update_service_txt_strlst(
        m_group, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, AvahiPublishFlags(0), name.constData(),
        type.constData(), cstrOrNull(domain), list);
    // The list is built for this one call and freed right after it.
    avahi_string_list_free(list);
    if (result < 0)
        qCWarning(lcPlatformZeroConf)
            << "cannot update the TXT record of" << m_publish.name() << ":" << avahi_strerror(result);
}

// Freeing the group withdraws the service's records; no signal is emitted.
void AvahiZeroConfBackend::stopServicePublish()
{
    m_publishWanted = false;
    if (m_group) {
        avahi_entry_group_free(m_group);
        m_group = nullptr;
    }
}

// A client that exists counts as success even while it is still connecting.
bool AvahiZeroConfBackend::ensureClient()
{
    if (m_client)
        return true;
    int error = 0;
    // The state callback runs inside this call already and sets m_client.
    // Without a daemon the connection waits for one (state "connecting");
    // it fails only without a system bus.
    AvahiClient* client = avahi_client_new(m_poll.api(), AVAHI_CLIENT_NO_FAIL,
                                           &AvahiZeroConfBackend::onClientState, this, &error);
    // The state callback may have stored the client pointer before the call failed, so m_client is
    // cleared here.
    if (!client) {
        m_client = nullptr;
        qCWarning(lcPlatformZeroConf) << "no DNS-SD daemon:" << avahi_strerror(error);
        queueError(QZeroConf::daemonUnavailable);
        return false;
    }
    m_client = client;
    return true;
}

// Forwards Avahi's C callback to the instance passed as userdata to avahi_client_new.
void AvahiZeroConfBackend::onClientState(AvahiClient* client, AvahiClientState state, void* self)
{
    static_cast<AvahiZeroConfBackend*>(self)->clientStateChanged(client, state);
}

void AvahiZeroConfBackend::clientStateChanged(AvahiClient* client, AvahiClientState state)
{
    // The first callbacks come before avahi_client_new returns, so the pointer is stored here
    // rather than left to ensureClient.
    m_client = client;
    switch (state) {
    case AVAHI_CLIENT_S_RUNNING:
        qCDebug(lcPlatformZeroConf) << "DNS-SD daemon ready";
        // Checked against m_browser so a repeated running state does not add a second browser.
        if (m_browseWanted && !m_browser)
            createBrowser();
        // An empty group was reset while the host was renamed, so the service is added to it
        // again.
        if (m_publishWanted && (!m_group || avahi_entry_group_is_empty(m_group)))
            registerService();
        break;
    case AVAHI_CLIENT_S_COLLISION:
    case AVAHI_CLIENT_S_REGISTERING:
        // The daemon is renaming this host; our records go and are made
        // again once it runs.
        if (m_group)
            avahi_entry_group_reset(m_group);
        break;
    case AVAHI_CLIENT_FAILURE:
        qCWarning(lcPlatformZeroConf)
            << "lost the DNS-SD daemon:" << avahi_strerror(avahi_client_errno(client));
        // Not freed from inside its own callback.
        QTimer::singleShot(0, this, [this, client] { dropClient(client); });
        break;
    case AVAHI_CLIENT_CONNECTING:
        qCDebug(lcPlatformZeroConf) << "waiting for the DNS-SD daemon";
        break;
    }
}

// A drop queued for a client that has since been replaced does nothing.
void AvahiZeroConfBackend::dropClient(AvahiClient* failed)
{
    if (m_client != failed)
        return;
    // Freeing the client frees its browser, resolvers and group too, so those are only forgotten
    // below and not freed again.
    avahi_client_free(m_client);
    m_client = nullptr;
    // browserStateChanged is emitted only when a browser really existed.
    const bool wasBrowsing = std::exchange(m_browser, nullptr) != nullptr;
    m_group = nullptr;
    m_found.clear();
    m_unresolved.clear();
    // The resolvers went with the client, so the count starts again from zero.
    m_openResolvers = 0;
    // Emitted directly: this runs from the event loop, outside any Avahi callback.
    emit error(QZeroConf::daemonUnavailable);
    if (wasBrowsing)
        emit browserStateChanged();
    // Wait for a daemon that restarts, then browse and publish again.
    if (m_browseWanted || m_publishWanted)
        ensureClient();
}

// A null domain browses the default domain; services arrive through onBrowse.
void AvahiZeroConfBackend::createBrowser()
{
    const QByteArray type = m_browseType.toUtf8();
    m_browser =
        avahi_service_browser_new(m_client, AVAHI_IF_UNSPEC, m_browseProtocol, type.constData(), nullptr,
                                  AvahiLookupFlags(0), &AvahiZeroConfBackend::onBrowse, this);
    if (!m_browser) {
        qCWarning(lcPlatformZeroConf)
            << "cannot browse for" << m_browseType << ":" << avahi_strerror(avahi_client_errno(m_client));
        // Clearing the wish keeps a reconnect from trying again with the same type.
        m_browseWanted = false;
        queueError(QZeroConf::browserFailed);
        return;
    }
    emit browserStateChanged();
}

// Each resolver is freed first, lowering m_openResolvers. The services are forgotten without
// serviceRemoved.
void AvahiZeroConfBackend::freeBrowser()
{
    for (Found& found : m_found)
        freeResolver(found);
    m_found.clear();
    m_unresolved.clear();
    if (m_browser) {
        avahi_service_browser_free(m_browser);
        m_browser = nullptr;
        emit browserStateChanged();
    }
}

// Events from a browser that has since been freed or replaced are ignored.
void AvahiZeroConfBackend::onBrowse(AvahiServiceBrowser* browser, AvahiIfIndex interface,
                                    AvahiProtocol protocol, AvahiBrowserEvent event, const char* name,
                                    const char* type, const char* domain, AvahiLookupResultFlags,
                                    void* userdata)
{
    auto* self = static_cast<AvahiZeroConfBackend*>(userdata);
    if (browser != self->m_browser)
        return;
    const QString key = foundKey(interface, protocol, name, type, domain);
    switch (event) {
    case AVAHI_BROWSER_NEW: {
        // A repeated announcement of a known service changes nothing.
        if (self->m_found.contains(key))
            return;
        Found found;
        found.protocol = protocol;
        found.service.setName(text(name));
        found.service.setType(text(type));
        found.service.setDomain(text(domain));
        found.service.setInterfaceIndex(interface);
        self->m_found.insert(key, found);
        // Queued, then started at once when a resolver is free.
        self->m_unresolved.append(key);
        self->resolveWaiting();
        break;
    }
    case AVAHI_BROWSER_REMOVE: {
        auto it = self->m_found.find(key);
        if (it == self->m_found.end())
            return;
        // The resolver is freed before the copy so the count stays right; the copy outlives the
        // erase for the signal.
        self->freeResolver(*it);
        const Found found = *it;
        self->m_found.erase(it);
        self->m_unresolved.removeOne(key);
        self->resolveWaiting();
        // Removal is reported only for services already reported as added.
        if (found.resolved)
            emit self->serviceRemoved(found.service);
        break;
    }
    case AVAHI_BROWSER_FAILURE:
        qCWarning(lcPlatformZeroConf) << "browsing for" << self->m_browseType
                                      << "failed:" << avahi_strerror(avahi_client_errno(self->m_client));
        // Cleared so a later running state does not create the browser again.
        self->m_browseWanted = false;
        // Not freed from inside its own callback.
        QTimer::singleShot(0, self, [self, browser] {
            if (browser == self->m_browser)
                self->freeBrowser();
        });
        emit self->error(QZeroConf::browserFailed);
        break;
    // These only mark the end of the initial results; nothing needs doing.
    case AVAHI_BROWSER_ALL_FOR_NOW:
    case AVAHI_BROWSER_CACHE_EXHAUSTED:
        break;
    }
}

// Reports for services already forgotten, or from a resolver that has since been replaced, are
// ignored.
void AvahiZeroConfBackend::onResolve(AvahiServiceResolver* resolver, AvahiIfIndex interface,
                                     AvahiProtocol protocol, AvahiResolverEvent event, const char* name,
                                     const char* type, const char* domain, const char* host,
                                     const AvahiAddress* address, uint16_t port, AvahiStringList* txt,
                                     AvahiLookupResultFlags, void* userdata)
{
    auto* self = static_cast<AvahiZeroConfBackend*>(userdata);
    const QString key = foundKey(interface, protocol, name, type, domain);
    auto it = self->m_found.find(key);
    if (it == self->m_found.end() || it->resolver != resolver)
        return;
    if (event == AVAHI_RESOLVER_FAILURE) {
        // Most often a time-out: the service went silent. Forget it so that
        // the next announcement is resolved afresh.
        qCWarning(lcPlatformZeroConf)
            << "cannot resolve" << text(name) << ":" << avahi_strerror(avahi_client_errno(self->m_client));
        self->freeResolver(*it);
        const Found found = *it;
        self->m_found.erase(it);
        self->resolveWaiting();
        if (found.resolved)
            emit self->serviceRemoved(found.service);
        return;
    }
    // The stored name, type, domain and interface are copied and completed with the host, address,
    // port and TXT.
    QZeroConfService service = it->service;
    service.setHost(text(host));
    char addressText[AVAHI_ADDRESS_STR_MAX] = {};
    // Without an address the text stays empty, which gives a null QHostAddress.
    if (address)
        avahi_address_snprint(addressText, sizeof addressText, address);
    service.setIp(QHostAddress(QString::fromLatin1(addressText)));
    service.setPort(port);
    service.setTxt(TxtRecord::parse(txtEntries(txt)));
    // A slot connected to serviceAdded or serviceUpdated may delete this backend.
    const QPointer<AvahiZeroConfBackend> alive(self);
    self->serviceFound(key, service);
    // This resolver is free for a waiting service now, if need be (and if
    // no slot let go of the backend).
    if (alive)
        self->resolveWaiting();
}

// Takes queued keys in arrival order. At the limit it frees a settled resolver to make room;
// otherwise the rest stay queued until onResolve calls again after an answer.
void AvahiZeroConfBackend::resolveWaiting()
{
    while (!m_unresolved.isEmpty()) {
        if (m_openResolvers >= kMaxOpenResolvers && !freeSettledResolver())
            return; // every open resolver still works on its first answer
        const QString key = m_unresolved.takeFirst();
        auto it = m_found.find(key);
        // Skips keys whose service has gone and services already being resolved.
        if (it == m_found.end() || it->resolver)
            continue;
        const QByteArray name = it->service.name().toUtf8();
        const QByteArray type = it->service.type().toUtf8();
        const QByteArray domain = it->service.domain().toUtf8();
        // Kept open: it reports again whenever the service's data change.
        it->resolver =
            avahi_service_resolver_new(m_client, it->service.interfaceIndex(), it->protocol, name.constData(),
                                       type.constData(), domain.constData(), m_browseProtocol,
                                       AvahiLookupFlags(0), &AvahiZeroConfBackend::onResolve, this);
        if (!it->resolver && avahi_client_errno(m_client) == AVAHI_ERR_TOO_MANY_OBJECTS) {
            // The daemon's own bound on objects per client (configurable,
            // 1024 by default) came first: the service waits for a
            // resolver to be given up.
            m_unresolved.prepend(key);
            if (freeSettledResolver())
                continue;
            return;
        }
        if (!it->resolver) {
            qCWarning(lcPlatformZeroConf) << "cannot resolve" << it->service.name() << ":"
                                          << avahi_strerror(avahi_client_errno(m_client));
            // Never resolved, so it is forgotten without a signal.
            m_found.erase(it);
            continue;
        }
        // Only resolvers that were created are counted.
        ++m_openResolvers;
    }
}

// Gives up the first resolved service that still has a resolver, in hash order. That service stays
// known and resolved, but its later changes are no longer reported. Returns false when no open
// resolver has answered yet.
bool AvahiZeroConfBackend::freeSettledResolver()
{
    // A resolved service gives up following its changes so that a waiting
    // one is found at all.
    for (Found& found : m_found) {
        if (found.resolver && found.resolved) {
            freeResolver(found);
            return true;
        }
    }
    return false;
}

// Does nothing without an open resolver, so the count drops exactly once per resolver.
void AvahiZeroConfBackend::freeResolver(Found& found)
{
    if (!found.resolver)
        return;
    avahi_service_resolver_free(found.resolver);
    found.resolver = nullptr;
    --m_openResolvers;
}

// An identical report changes nothing; the first answer gives serviceAdded and each later
// different one gives serviceUpdated.
void AvahiZeroConfBackend::serviceFound(const QString& key, const QZeroConfService& service)
{
    Found& found = m_found[key];
    const bool known = found.resolved;
    if (known && found.service == service)
        return;
    found.resolved = true;
    found.service = service;
    if (known)
        emit serviceUpdated(service);
    else
        emit serviceAdded(service);
}

// Reuses an existing group, as after a reset. A local name clash renames the service, for example
// "Printer" to "Printer #2", and tries again; the outcome arrives later through onGroupState.
void AvahiZeroConfBackend::registerService()
{
    if (!m_group) {
        m_group = avahi_entry_group_new(m_client, &AvahiZeroConfBackend::onGroupState, this);
        if (!m_group)
            return publishFailed("cannot create an entry group", avahi_client_errno(m_client));
    }
    for (;;) {
        const QByteArray name = m_publish.name().toUtf8();
        const QByteArray type = m_publish.type().toUtf8();
        const QByteArray domain = m_publish.domain().toUtf8();
        // Rebuilt on each try because each list is freed after its call.
        AvahiStringList* list = avahiTxt(m_publish.txt());
        const int result = avahi_entry_group_add_service_strlst(
            m_group, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, AvahiPublishFlags(0), name.constData(),
            type.constData(), cstrOrNull(domain), nullptr, m_publish.port(), list);
        avahi_string_list_free(list);
        if (result == AVAHI_ERR_COLLISION) {
            // Another service of ours on this host has the name already.
            char* other = avahi_alternative_service_name(name.constData());
            m_publish.setName(QString::fromUtf8(other));
            avahi_free(other);
            continue;
        }
        if (result < 0)
            return publishFailed("cannot add the service", result);
        break;
    }
    // Commits only after the service was added.
    const int result = avahi_entry_group_commit(m_group);
    if (result < 0)
        publishFailed("cannot commit the service", result);
}

void AvahiZeroConfBackend::onGroupState(AvahiEntryGroup* group, AvahiEntryGroupState state, void* userdata)
{
    auto* self = static_cast<AvahiZeroConfBackend*>(userdata);
    // Also reached from inside avahi_entry_group_new, before m_group is set.
    self->m_group = group;
    switch (state) {
    case AVAHI_ENTRY_GROUP_ESTABLISHED:
        qCDebug(lcPlatformZeroConf) << "published" << self->m_publish;
        // The name announced may differ from the one asked for after collisions.
        emit self->servicePublished(self->m_publish.name());
        break;
    // The group is reset and filled again under the new name, so the same group stays in use.
    case AVAHI_ENTRY_GROUP_COLLISION: {
        // Another host announces the name: take the next free one.
        char* other = avahi_alternative_service_name(self->m_publish.name().toUtf8().constData());
        qCInfo(lcPlatformZeroConf) << "service name" << self->m_publish.name() << "is taken, trying" << other;
        self->m_publish.setName(QString::fromUtf8(other));
        avahi_free(other);
        avahi_entry_group_reset(group);
        self->registerService();
        break;
    }
    case AVAHI_ENTRY_GROUP_FAILURE:
        self->publishFailed("publishing failed", avahi_client_errno(avahi_entry_group_get_client(group)));
        break;
    case AVAHI_ENTRY_GROUP_UNCOMMITED:
    case AVAHI_ENTRY_GROUP_REGISTERING:
        break;
    }
}

// The wish is dropped so a later running state does not register again; the group stays.
void AvahiZeroConfBackend::publishFailed(const char* what, int avahiError)
{
    qCWarning(lcPlatformZeroConf) << what << m_publish.name() << ":" << avahi_strerror(avahiError);
    m_publishWanted = false;
    queueError(QZeroConf::serviceRegistrationFailed);
}

// Queued so receivers see the error only after the current call returns, once the event loop runs.
void AvahiZeroConfBackend::queueError(QZeroConf::error_t code)
{
    QMetaObject::invokeMethod(
        this, [this, code] { emit error(code); }, Qt::QueuedConnection);
}
