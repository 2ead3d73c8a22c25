// A second writer of the file holds its lock (as every QSettings writer
// takes it): the write waits, then starts from the file that writer left,
// and keeps what it wrote whether it fails itself or not.
#include "ChildConditions.h"
#include "SettingsFiles.h"
#include "SettingsWriteChild.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSettings>
#include <QTemporaryDir>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdio>
#include <ostream>
#include <string>

namespace {

using namespace rovix::test;

const QString kKey = QStringLiteral("group/value");
const QByteArray kOldFile = "[group]\nvalue=" + QByteArray(300, 'o') + "\n";
// What the second writer adds meanwhile.
const QByteArray kSecondWritersFile = kOldFile + "\n[second]\nadded=1\n";
const QString kNewValue(2000, QLatin1Char('n'));
// Above any lock file, below the new file.
constexpr rlim_t kLimit = 1024;
constexpr int kWaitMilliseconds = 30000;

struct Case
{
    const char* name;
    // 0: none.
    rlim_t limit;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// As a writer puts a file in place: whole, under a new inode.
bool replaceFile(const QString& path, const QByteArray& content)
{
    const QString next = path + QStringLiteral(".next");
    return writeFile(next, content) &&
           std::rename(QFile::encodeName(next).constData(), QFile::encodeName(path).constData()) == 0;
}

// Until another process opens the file (a QLockFile that finds the lock
// taken reads who holds it).
bool waitForAnOpening(int notifications)
{
    pollfd ready{notifications, POLLIN, 0};
    if (::poll(&ready, 1, kWaitMilliseconds) != 1)
        return false;
    char events[4096];
    return ::read(notifications, events, sizeof events) > 0;
}

class SecondWriter : public testing::TestWithParam<Case>
{};

TEST_P(SecondWriter, HoldingTheLockKeepsWhatItWrote)
{
    const Case& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("settings.conf"));
    ASSERT_TRUE(writeFile(path, kOldFile));
    const QString lockPath = path + QStringLiteral(".lock");
    QLockFile lock(lockPath);
    ASSERT_TRUE(lock.lock());
    const int notifications = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    ASSERT_GE(notifications, 0);
    ASSERT_GE(::inotify_add_watch(notifications, QFile::encodeName(lockPath).constData(), IN_OPEN), 0);

    WriteSteps steps;
    if (c.limit) {
        steps.constrain = [&c] { return limitFileSize(c.limit); };
        steps.release = liftFileSizeLimit;
    }
    SettingsWriteChild writer(path, kKey, kNewValue, steps);
    const bool waiting = waitForAnOpening(notifications);
    ::close(notifications);
    EXPECT_TRUE(waiting) << "the writer never looked at the lock";
    EXPECT_TRUE(replaceFile(path, kSecondWritersFile));
    lock.unlock();
    const WriteSeen seen = writer.wait();

    ASSERT_EQ(seen.failure.toStdString(), "");
    EXPECT_EQ(seen.written, c.limit == 0);
    EXPECT_EQ(
        seen.after.content.toStdString(),
        (c.limit ? kSecondWritersFile : unhinderedWrite(&kSecondWritersFile, kKey, kNewValue)).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Cases, SecondWriter,
                         testing::Values(Case{"AndTheWriteSucceeds", 0}, Case{"AndTheWriteFails", kLimit}),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
