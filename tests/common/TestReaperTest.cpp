// rovix-test-reaper around stand-in tests (shell scripts): what they leave
// running fails them and is ended, wherever its program file went; what
// ends with them or soon after does not; the test's own outcome comes
// through.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Longer than the reaper's grace for what a test leaves running.
constexpr int kReaperEndsWithinMs = 60000;

struct Case
{
    const char* what;
    // The stand-in test; prints the id of the process it leaves running,
    // if any, as its first line.
    const char* script;
    int exitCode;
    bool crashes;
    bool leavesOneRunning;
};

const Case kCases[] = {
    {"everything it started ends with it", "sleep 1 & wait", 0, false, false},
    {"its own failure comes through", "exit 3", 3, false, false},
    {"a process that ends soon after it is no fault", "sleep 1 &", 0, false, false},
    {"its crash comes through", "kill -SEGV $$", 0, true, false},
    {"a child left running fails it", "sleep 1000 & echo $!", 1, false, true},
    {"a failing test with a process left keeps its failure", "sleep 1000 & echo $!; exit 3", 3, false, true},
    {"a daemon in a session of its own fails it", "(setsid sh -c 'echo $$; exec sleep 1000' &)", 1, false,
     true},
    // The program file of what is left is gone: found all the same.
    {"a process whose program file was removed fails it",
     "cp \"$(command -v sleep)\" \"$WORK/sleeper\"; \"$WORK/sleeper\" 1000 & "
     "until [ \"$(readlink /proc/$!/exe)\" = \"$WORK/sleeper\" ]; do :; done; rm \"$WORK/sleeper\"; echo $!",
     1, false, true},
};

bool runs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    return stat.open(QIODevice::ReadOnly) && !stat.readAll().contains(") Z ");
}

TEST(TestReaper, EndsAndReportsWhatOutlivesTheTest)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    // All at once: each case with something left waits out the grace.
    std::vector<std::unique_ptr<QProcess>> reapers;
    for (const Case& c : kCases) {
        auto reaper = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString folder = work.filePath(QString::number(reapers.size()));
        ASSERT_TRUE(QDir().mkpath(folder));
        environment.insert("WORK", folder);
        reaper->setProcessEnvironment(environment);
        reaper->start(qEnvironmentVariable("ROVIX_TEST_REAPER"), {"sh", "-c", c.script});
        ASSERT_TRUE(reaper->waitForStarted()) << c.what;
        reapers.push_back(std::move(reaper));
    }
    for (std::size_t i = 0; i < reapers.size(); ++i) {
        const Case& c = kCases[i];
        QProcess& reaper = *reapers[i];
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return reaper.state() == QProcess::NotRunning; }, kReaperEndsWithinMs));
        const QString errors = QString::fromLocal8Bit(reaper.readAllStandardError());
        const QString left = QString::fromLocal8Bit(reaper.readAllStandardOutput()).section('\n', 0, 0);
        if (c.crashes) {
            EXPECT_EQ(reaper.exitStatus(), QProcess::CrashExit);
        } else {
            EXPECT_EQ(reaper.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(reaper.exitCode(), c.exitCode) << errors.toStdString();
        }
        if (!c.leavesOneRunning) {
            EXPECT_FALSE(errors.contains("outlived")) << errors.toStdString();
            continue;
        }
        bool isNumber = false;
        const qint64 pid = left.toLongLong(&isNumber);
        ASSERT_TRUE(isNumber) << left.toStdString();
        EXPECT_TRUE(errors.contains(QStringLiteral("outlived the test: pid %1: ").arg(pid)))
            << errors.toStdString();
        EXPECT_FALSE(runs(pid)) << "still running: " << pid;
    }
}

} // namespace
