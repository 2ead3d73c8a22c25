#pragma once

#include "QZeroConf.h"

#include <QObject>

// What does the work behind a QZeroConf: one browser and one publisher.
// Its signals mean what QZeroConf's mean and are relayed by it.
class ZeroConfBackend : public QObject
{
    Q_OBJECT
public:
    virtual void startBrowser(const QString& type, QAbstractSocket::NetworkLayerProtocol protocol) = 0;
    virtual void stopBrowser() = 0;
    virtual bool browserExists() const = 0;

    virtual void startServicePublish(const QZeroConfService& service) = 0;
    // The TXT record of the published service changed.
    virtual void updateServiceTxt(const TxtRecord::Map& txt) = 0;
    virtual void stopServicePublish() = 0;
    virtual bool publishExists() const = 0;

signals:
    void serviceAdded(const QZeroConfService& service);
    void serviceUpdated(const QZeroConfService& service);
    void serviceRemoved(const QZeroConfService& service);
    void servicePublished(const QString& name);
    void error(QZeroConf::error_t error);
    // `browserExists` changed its answer.
    void browserStateChanged();
};
