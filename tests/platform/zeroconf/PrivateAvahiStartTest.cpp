// Starting the test's own avahi-daemon again (scripts/test-services, as
// with-private-avahi.sh lets a test do) when the daemon cannot count on its
// own timers to wake it up.
#include "PrivateAvahi.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

// True when the running private daemon has the library at `path` loaded.
bool daemonHasLoaded(const QString& path)
{
    QFile pidFile(qEnvironmentVariable("ROVIX_TEST_STATE") + QStringLiteral("/avahi/pid"));
    if (!pidFile.open(QIODevice::ReadOnly))
        return false;
    QFile maps(QStringLiteral("/proc/%1/maps").arg(QString::fromLatin1(pidFile.readAll().trimmed())));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(QFileInfo(path).fileName().toUtf8());
}

// Between its probes the daemon sleeps until its next timer. One that its
// timers never wake (it still wakes for its descriptors: what late timer
// wake-ups on an idle machine come to) completes its start at the first
// attempt, with no second daemon its clients would see going away first.
TEST(PrivateAvahiStart, ADaemonItsTimersDoNotWakeStartsAtTheFirstAttempt)
{
    REQUIRE_PRIVATE_AVAHI();
    const QString library = qEnvironmentVariable("ROVIX_TIMERLESS_POLL");
    ASSERT_TRUE(QFileInfo(library).isFile()) << "no timerless poll library: " << library.toStdString();
    constexpr int kAttemptSeconds = 10;
    ASSERT_TRUE(privateAvahi("stop-avahi"));
    QProcessEnvironment timerless = QProcessEnvironment::systemEnvironment();
    timerless.insert("LD_PRELOAD", library);
    timerless.insert("ROVIX_AVAHI_START_SECONDS", QString::number(kAttemptSeconds));
    QElapsedTimer clock;
    clock.start();
    const bool started = privateAvahi("start", timerless);
    const qint64 startedAfterMs = clock.elapsed();
    // Else this would test an ordinary daemon.
    const bool preloaded = daemonHasLoaded(library);
    // An ordinary daemon again for the tests after this one.
    const bool back = privateAvahi("stop-avahi") && privateAvahi("start");
    EXPECT_TRUE(preloaded) << "the daemon did not load " << library.toStdString();
    EXPECT_TRUE(started);
    EXPECT_LT(startedAfterMs, kAttemptSeconds * 1000) << "not at the first attempt";
    EXPECT_TRUE(back);
}

} // namespace
