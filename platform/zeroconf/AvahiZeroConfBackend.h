#pragma once

#include "QtAvahiPoll.h"
#include "ZeroConfBackend.h"

#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-client/publish.h>

#include <QMap>
#include <QStringList>

// DNS-SD through the system's avahi-daemon (over D-Bus), on the Qt event
// loop. The daemon connection is opened on first use; when it is missing
// `error(daemonUnavailable)` follows from the event loop, and browsing
// starts by itself once the daemon comes (publishing needs it at once).
// When a running daemon goes away the backend reports the error, waits for
// it to come back and then browses and publishes again by itself.
class AvahiZeroConfBackend : public ZeroConfBackend
{
    Q_OBJECT
public:
    AvahiZeroConfBackend() = default;
    ~AvahiZeroConfBackend() override;

    void startBrowser(const QString& type, QAbstractSocket::NetworkLayerProtocol protocol) override;
    void stopBrowser() override;
    bool browserExists() const override { return m_browser != nullptr; }

    void startServicePublish(const QZeroConfService& service) override;
    void updateServiceTxt(const TxtRecord::Map& txt) override;
    void stopServicePublish() override;
    bool publishExists() const override { return m_publishWanted; }

private:
    // Resolvers open at once. The daemon allows a client a number of
    // objects (browsers, resolvers, entry groups; 1024 by default): a
    // resolver kept for every service of a flood of announcements would
    // take them all, and every service announced later, a real one too,
    // would stay unresolved. Past this bound, or the daemon's when it is
    // lower, a service already resolved gives its resolver up to one that
    // waits.
    static constexpr int kMaxOpenResolvers = 512;

    // One browsed service instance with the resolver that follows it: none
    // while it waits for one, nor once it gave its resolver up to a service
    // that waited (its later changes are then not followed).
    struct Found
    {
        AvahiServiceResolver* resolver = nullptr;
        AvahiProtocol protocol = AVAHI_PROTO_UNSPEC;
        QZeroConfService service;
        bool resolved = false;
    };

    static void onClientState(AvahiClient* client, AvahiClientState state, void* self);
    static void onBrowse(AvahiServiceBrowser* browser, AvahiIfIndex interface, AvahiProtocol protocol,
                         AvahiBrowserEvent event, const char* name, const char* type, const char* domain,
                         AvahiLookupResultFlags flags, void* self);
    static void onResolve(AvahiServiceResolver* resolver, AvahiIfIndex interface, AvahiProtocol protocol,
                          AvahiResolverEvent event, const char* name, const char* type, const char* domain,
                          const char* host, const AvahiAddress* address, uint16_t port, AvahiStringList* txt,
                          AvahiLookupResultFlags flags, void* self);
    static void onGroupState(AvahiEntryGroup* group, AvahiEntryGroupState state, void* self);

    bool ensureClient();
    void clientStateChanged(AvahiClient* client, AvahiClientState state);
    void dropClient(AvahiClient* failed);
    void createBrowser();
    void freeBrowser();
    // Gives waiting services a resolver, within the bound.
    void resolveWaiting();
    // Frees the resolver of a service already resolved; false when none.
    bool freeSettledResolver();
    void freeResolver(Found& found);
    void serviceFound(const QString& key, const QZeroConfService& service);
    void registerService();
    void publishFailed(const char* what, int avahiError);
    void queueError(QZeroConf::error_t error);

    QtAvahiPoll m_poll;
    AvahiClient* m_client = nullptr;

    bool m_browseWanted = false;
    QString m_browseType;
    AvahiProtocol m_browseProtocol = AVAHI_PROTO_UNSPEC;
    AvahiServiceBrowser* m_browser = nullptr;
    QMap<QString, Found> m_found;
    // Services waiting for a resolver, first come first.
    QStringList m_unresolved;
    int m_openResolvers = 0;

    bool m_publishWanted = false;
    QZeroConfService m_publish;
    AvahiEntryGroup* m_group = nullptr;
};
