#pragma once

#include <QByteArray>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

// A loopback web server that answers like a public-address service: the
// path "/v4" or "/v6" with a plain-text body that the test chooses. It
// counts the requests, so a test can tell that none was made.
class AddressServiceStub : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int requests READ requests NOTIFY requestsChanged)
public:
    explicit AddressServiceStub(QObject* parent = nullptr);

    QUrl url(bool ipv6) const;
    int requests() const { return m_requests; }
    Q_INVOKABLE void setAnswers(const QString& ipv4, const QString& ipv6);

signals:
    void requestsChanged();

private:
    void answer(QTcpSocket* socket);

    QTcpServer m_server;
    QByteArray m_ipv4;
    QByteArray m_ipv6;
    int m_requests = 0;
};
