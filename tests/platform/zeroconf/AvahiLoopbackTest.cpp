/*
 * Publishes services through the machine's DNS-SD responder and browses them back over IPv4. It
 * checks the data a browser resolves, that a TXT change arrives as an update and a withdrawal as a
 * removal, and that a second service under a taken name is published under another name.
 * waitForService scans the signals a spy has recorded, so a test can wait for one named service
 * while other services of the same type also show up.
 */
#include "QZeroConf.h"
#include "RequireDnsSdResponder.h"

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

// Waits until one of the spy's recorded services has the given name.
bool waitForService(QSignalSpy& spy, const QString& name, QZeroConfService* found = nullptr)
{
    QDeadlineTimer deadline(15000);
    // `seen` counts the spy entries already checked, so each pass looks only at entries recorded
    // since the last one.
    int seen = 0;
    for (;;) {
        for (; seen < spy.count(); ++seen) {
            const auto service = spy.at(seen).at(0).value<QZeroConfService>();
            if (service.name() == name) {
                if (found)
                    *found = service;
                return true;
            }
        }
        // When the deadline has passed or no signal arrives in time, entries recorded at the last
        // moment are still checked by one further call before it gives up.
        if (deadline.hasExpired() || !spy.wait(int(qMax<qint64>(1, deadline.remainingTime()))))
            return spy.count() > seen && waitForService(spy, name, found);
    }
}

QString uniqueName()
{
    // The random suffix keeps this run's service apart from any other service of the same type the
    // responder knows of.
    return "rovix-test-" + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
}

TEST(AvahiLoopback, PublishedServiceIsBrowsedBack)
{
    REQUIRE_DNSSD_RESPONDER();
    const QString name = uniqueName();
    const QByteArray id = QUuid::createUuid().toByteArray();

    QZeroConf publisher;
    QSignalSpy published(&publisher, &QZeroConf::servicePublished);
    publisher.addServiceTxtRecord("uuid", id);
    publisher.addServiceTxtRecord("ws-port", "8597");
    publisher.startServicePublish(name, "_tovra._tcp", QString(), 45123);
    ASSERT_TRUE(published.wait(15000));
    EXPECT_EQ(published.at(0).at(0).toString(), name);

    QZeroConf browser;
    QSignalSpy added(&browser, &QZeroConf::serviceAdded);
    QSignalSpy updated(&browser, &QZeroConf::serviceUpdated);
    QSignalSpy removed(&browser, &QZeroConf::serviceRemoved);
    browser.startBrowser("_tovra._tcp", QAbstractSocket::IPv4Protocol);
    ASSERT_TRUE(browser.browserExists());

    QZeroConfService service;
    ASSERT_TRUE(waitForService(added, name, &service));
    EXPECT_EQ(service.type(), "_tovra._tcp");
    // The publisher runs on this machine, so the test expects the resolved address to be loopback.
    EXPECT_EQ(service.ip(), QHostAddress(QHostAddress::LocalHost));
    EXPECT_EQ(service.port(), 45123);
    EXPECT_TRUE(service.host().endsWith(".local")) << service.host().toStdString();
    EXPECT_EQ(service.txt(), (TxtRecord::Map{{"uuid", id}, {"ws-port", "8597"}}));

    // Adding an entry to a running publication announces it again, and the browser must report
    // that as an update.
    publisher.addServiceTxtRecord("ws-port", "8600");
    ASSERT_TRUE(waitForService(updated, name, &service));
    EXPECT_EQ(service.txt().value("ws-port"), "8600");

    publisher.stopServicePublish();
    ASSERT_TRUE(waitForService(removed, name));
}

TEST(AvahiLoopback, ClashingNameIsReplaced)
{
    REQUIRE_DNSSD_RESPONDER();
    const QString name = uniqueName();
    QZeroConf first;
    QZeroConf second;
    QSignalSpy firstPublished(&first, &QZeroConf::servicePublished);
    QSignalSpy secondPublished(&second, &QZeroConf::servicePublished);
    first.startServicePublish(name, "_tovra._tcp", QString(), 45124);
    ASSERT_TRUE(firstPublished.wait(15000));
    second.startServicePublish(name, "_tovra._tcp", QString(), 45125);
    // The signal may already have been emitted while the publish was starting, so the test waits
    // only when the signal is not yet recorded.
    ASSERT_TRUE(secondPublished.count() == 1 || secondPublished.wait(15000));
    const QString other = secondPublished.at(0).at(0).toString();
    // The responder gives the second service a name built on the taken one, and both services stay
    // published.
    EXPECT_NE(other, name);
    EXPECT_TRUE(other.startsWith(name)) << other.toStdString();
    EXPECT_TRUE(first.publishExists());
    EXPECT_TRUE(second.publishExists());
}

} // namespace
