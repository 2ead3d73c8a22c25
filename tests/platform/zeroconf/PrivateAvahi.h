#pragma once

#include "SkipOrFailInCi.h"

#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

// For test programs run through with-private-avahi.sh, beside a DNS-SD
// responder of their own. Without one (no rights for the namespaces) the
// test skips with the reason the script gave, and fails with it in CI.
#define REQUIRE_PRIVATE_AVAHI()                                                                              \
    do {                                                                                                     \
        if (qEnvironmentVariableIsSet("ROVIX_PRIVATE_AVAHI_MISSING"))                                        \
            ROVIX_GTEST_SKIP_OR_FAIL_IN_CI(                                                                  \
                "no private DNS-SD responder: " +                                                            \
                qEnvironmentVariable("ROVIX_PRIVATE_AVAHI_MISSING").toStdString());                          \
        ASSERT_TRUE(qEnvironmentVariableIsSet("ROVIX_TEST_SERVICES"))                                        \
            << "run through with-private-avahi.sh";                                                          \
    } while (false)

// Runs scripts/test-services with `command` ("stop-avahi", "start") on the
// test's own responder, in `environment`, serving the event loop meanwhile;
// true when it succeeded: for "start", when the responder runs (outside CI
// the script also ends well without one, leaving the tests to skip).
inline bool privateAvahi(const QString& command,
                         const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess services;
    services.setProcessEnvironment(environment);
    services.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    services.start(qEnvironmentVariable("ROVIX_TEST_SERVICES"), {command});
    if (!services.waitForStarted(10000))
        return false;
    // The script waits up to 30 s for the daemon's start-up, and once more.
    const bool ended = QTest::qWaitFor([&] { return services.state() == QProcess::NotRunning; }, 90000);
    if (!ended || services.exitStatus() != QProcess::NormalExit || services.exitCode() != 0)
        return false;
    return command != QLatin1String("start") ||
           services.readAllStandardOutput().contains("export DBUS_SYSTEM_BUS_ADDRESS=");
}

// What the flood publisher (zeroconf-flood-publisher, its path in
// ROVIX_FLOOD_PUBLISHER) reports on its standard output.
struct FloodReport
{
    int published = 0;
    int accepted = 0;
    QVector<qint64> closedAfterMs;
    QString failure;

    void read(QProcess& process)
    {
        while (process.canReadLine()) {
            const QString line = QString::fromUtf8(process.readLine()).trimmed();
            if (line.startsWith(QLatin1String("published ")))
                published = line.mid(10).toInt();
            else if (line == QLatin1String("accepted"))
                ++accepted;
            else if (line.startsWith(QLatin1String("closed ")))
                closedAfterMs.append(line.mid(7).toLongLong());
            else if (line.startsWith(QLatin1String("failed ")))
                failure = line.mid(7);
        }
    }
    int open() const { return accepted - closedAfterMs.size(); }
};

// Starts the flood publisher for `services` services on `hosts` hosts, with
// further options of its own; its report follows what it writes. Waits
// until every service is announced.
inline ::testing::AssertionResult startFlood(QProcess& flood, FloodReport& report, int services, int hosts,
                                             const QStringList& options = {})
{
    flood.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(&flood, &QProcess::readyReadStandardOutput, [&] { report.read(flood); });
    flood.start(qEnvironmentVariable("ROVIX_FLOOD_PUBLISHER"),
                QStringList{"--services", QString::number(services), "--hosts", QString::number(hosts)} +
                    options);
    if (!flood.waitForStarted(10000))
        return ::testing::AssertionFailure() << "the flood publisher did not start";
    if (!QTest::qWaitFor([&] { return report.published == services || !report.failure.isEmpty(); }, 60000))
        return ::testing::AssertionFailure() << "the flood was not announced in time";
    if (!report.failure.isEmpty())
        return ::testing::AssertionFailure() << report.failure.toStdString();
    return ::testing::AssertionSuccess();
}
