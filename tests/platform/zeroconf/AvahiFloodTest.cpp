// Browsing through a real avahi-daemon of the test's own
// (with-private-avahi.sh) while it holds a flood of announcements.
#include "PrivateAvahi.h"
#include "QZeroConf.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QSet>
#include <QSignalSpy>
#include <QUuid>

#include <gtest/gtest.h>

#include <iostream>

namespace {

// More services than the daemon lets one client follow at once (its
// objects per client, set to 100 for this test; 1024 by default): every one
// is still resolved, and so is a service announced after them all.
TEST(AvahiFlood, EveryServiceOfAFloodAndTheOneAfterItAreResolved)
{
    REQUIRE_PRIVATE_AVAHI();
    // A line for each service the daemon cannot give a resolver says nothing
    // the checks below do not.
    QLoggingCategory::setFilterRules(QStringLiteral("zeroconf.debug=false"));
    constexpr int kServices = 150;
    constexpr int kHosts = 30;
    QProcess flood;
    FloodReport report;
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(startFlood(flood, report, kServices, kHosts));
    const qint64 publishedMs = clock.restart();

    QZeroConf browser;
    QSet<QString> found;
    QObject::connect(&browser, &QZeroConf::serviceAdded,
                     [&](const QZeroConfService& service) { found.insert(service.name()); });
    browser.startBrowser("_tovra._tcp", QAbstractSocket::IPv4Protocol);
    ASSERT_TRUE(browser.browserExists());
    const bool all = QTest::qWaitFor([&] { return found.size() >= kServices; }, 30000);
    EXPECT_TRUE(all) << found.size() << " of " << kServices << " services resolved";
    const qint64 resolvedMs = clock.restart();

    const QString name = QStringLiteral("Device manager after the flood");
    QZeroConf publisher;
    QSignalSpy published(&publisher, &QZeroConf::servicePublished);
    publisher.addServiceTxtRecord("uuid", QUuid::createUuid().toByteArray());
    publisher.startServicePublish(name, "_tovra._tcp", QString(), 45123);
    ASSERT_TRUE(published.wait(30000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return found.contains(name); }, 30000))
        << "the service announced after the flood was not resolved";
    std::cout << "[ FIGURES  ] " << kServices << " services announced in " << publishedMs
              << " ms, resolved in " << resolvedMs << " ms; one more announced and resolved in "
              << clock.elapsed() << " ms" << std::endl;

    flood.terminate();
    flood.waitForFinished(5000);
    QLoggingCategory::setFilterRules(QString());
}

} // namespace
