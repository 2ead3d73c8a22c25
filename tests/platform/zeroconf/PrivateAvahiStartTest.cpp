// Starting the test's own avahi-daemon again (scripts/test-services, as
// with-private-avahi.sh lets a test do) when the daemon cannot count on its
// own timers to wake it up, or the wall clock is set forward meanwhile.
#include "PrivateAvahi.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The wait for one attempt at starting the daemon.
constexpr int kAttemptSeconds = 10;

// True when the running private daemon has the library at `path` loaded.
bool daemonHasLoaded(const QString& path)
{
    QFile pidFile(qEnvironmentVariable("ROVIX_TEST_STATE") + QStringLiteral("/avahi/pid"));
    if (!pidFile.open(QIODevice::ReadOnly))
        return false;
    QFile maps(QStringLiteral("/proc/%1/maps").arg(QString::fromLatin1(pidFile.readAll().trimmed())));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(QFileInfo(path).fileName().toUtf8());
}

struct Start
{
    bool started = false;
    qint64 afterMs = 0;
    bool daemonLoadedTheLibrary = false;
    bool ordinaryDaemonBack = false;
};

// Stops the daemon and starts it again with `library` preloaded into the
// script and all it runs, then puts an ordinary daemon back for the tests
// after this one.
Start startWithPreloaded(const QString& library)
{
    Start start;
    if (!privateAvahi("stop-avahi"))
        return start;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LD_PRELOAD", library);
    environment.insert("ROVIX_AVAHI_START_SECONDS", QString::number(kAttemptSeconds));
    QElapsedTimer clock;
    clock.start();
    start.started = privateAvahi("start", environment);
    start.afterMs = clock.elapsed();
    start.daemonLoadedTheLibrary = daemonHasLoaded(library);
    start.ordinaryDaemonBack = privateAvahi("stop-avahi") && privateAvahi("start");
    return start;
}

// What $SECONDS says in a script named as ours, run with `library` preloaded
// (the shell read the clock once as it started); -1 when it did not run.
int secondsSeenByAScriptNamedLikeOurs(const QString& library)
{
    QTemporaryDir folder;
    QFile script(folder.filePath(QStringLiteral("test-services")));
    if (!folder.isValid() || !script.open(QIODevice::WriteOnly))
        return -1;
    script.write("#!/usr/bin/env bash\necho \"$SECONDS\"\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcess shell;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LD_PRELOAD", library);
    shell.setProcessEnvironment(environment);
    shell.start(script.fileName(), QStringList());
    if (!shell.waitForFinished(10000) || shell.exitCode() != 0)
        return -1;
    bool number = false;
    const int seconds = shell.readAllStandardOutput().trimmed().toInt(&number);
    return number ? seconds : -1;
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
    const Start start = startWithPreloaded(library);
    EXPECT_TRUE(start.daemonLoadedTheLibrary) << "else this tested an ordinary daemon";
    EXPECT_TRUE(start.started);
    EXPECT_LT(start.afterMs, kAttemptSeconds * 1000) << "not at the first attempt";
    EXPECT_TRUE(start.ordinaryDaemonBack);
}

// A wall clock set forward while the script waits (a virtual machine
// resumed and set to its host's time) does not end the wait on a daemon
// that is still probing: it starts at the first attempt.
TEST(PrivateAvahiStart, AWallClockSetForwardDuringTheStartDoesNotEndTheWait)
{
    REQUIRE_PRIVATE_AVAHI();
    const QString library = qEnvironmentVariable("ROVIX_WALL_CLOCK_LEAP");
    ASSERT_TRUE(QFileInfo(library).isFile()) << "no wall clock library: " << library.toStdString();
    ASSERT_GE(secondsSeenByAScriptNamedLikeOurs(library), 3600) << "the script's wall clock does not leap";
    const Start start = startWithPreloaded(library);
    EXPECT_TRUE(start.started);
    EXPECT_LT(start.afterMs, kAttemptSeconds * 1000) << "not at the first attempt";
    EXPECT_TRUE(start.ordinaryDaemonBack);
}

} // namespace
