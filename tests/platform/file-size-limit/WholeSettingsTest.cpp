// A settings file written through WholeSettings is afterwards the old one
// whole or the new one whole, never cut, empty or gone, whatever the write
// meets: a file-size limit, a full disk, a symbolic link, no hard links, a
// folder that may not be written, another thread past the limit, what an
// interrupted write left beside it. A failure is reported as one (false,
// and a warning naming the file and the system's reason), a success only
// when true, and the write leaves nothing of its own beside the file.
#include "ChildConditions.h"
#include "SettingsFiles.h"
#include "SettingsWriteChild.h"
#include "SkipOrFailInCi.h"
#include "WithoutPrivileges.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <ostream>
#include <string>
#include <thread>

namespace {

using namespace rovix::test;

const QString kKey = QStringLiteral("group/value");
// As Qt writes it: two groups.
const QByteArray kOldFile = "[group]\nvalue=" + QByteArray(300, 'o') + "\n\n[other]\nkept=1\n";
// Past the limit below, and past a page.
const QString kNewValue(6000, QLatin1Char('n'));
const QString kSmallNewValue(100, QLatin1Char('n'));
// Above any lock file Qt writes (its process id, program name, a host name
// of at most 64 bytes, machine and boot ids), below the new file: the
// outcome does not hang on the machine's name.
constexpr rlim_t kLimit = 1024;
// Below any lock file.
constexpr rlim_t kLimitBelowTheLock = 1;
constexpr qint64 kSmallDisk = 64 * 1024;
constexpr qint64 kKiB = 1024;

const char kTooLarge[] = "File too large";
const char kNoSpace[] = "No space left on device";
const char kRefused[] = "Permission denied";

enum class Before
{
    File,
    NoFile,
    FileReadBadly,
    Link,
    CopyOfAnEarlierVersion,
    ScratchOfAKilledWriter
};
enum class Condition
{
    None,
    Limit,
    LimitBelowTheLock,
    SmallDisk,
    NoHardLinks,
    FolderNotWritable,
    AnotherThreadPastTheLimit
};

struct Case
{
    const char* name;
    Before before;
    Condition condition;
    bool written;
    // Why not, in the warning.
    const char* reason = nullptr;
    // What a small disk has left once the file is there.
    qint64 diskLeft = 0;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

bool arrange(const Case& c, const QString& folder, const QString& path)
{
    if (c.condition == Condition::SmallDisk && !mountSmallDisk(folder, kSmallDisk))
        return false;
    switch (c.before) {
    case Before::NoFile:
        break;
    case Before::File:
        if (!writeFile(path, kOldFile))
            return false;
        break;
    case Before::FileReadBadly:
        // A group name left open.
        if (!writeFile(path, "[group\nvalue=1\n"))
            return false;
        break;
    case Before::Link:
        if (!QDir(folder).mkdir(QStringLiteral("elsewhere")) ||
            !writeFile(folder + QStringLiteral("/elsewhere/target.conf"), kOldFile) ||
            ::symlink("elsewhere/target.conf", QFile::encodeName(path).constData()) != 0)
            return false;
        break;
    case Before::CopyOfAnEarlierVersion:
        // Kept by the writer of an earlier version while it wrote.
        if (!writeFile(path, kOldFile) || !writeFile(path + QStringLiteral(".kept"), "[group]\nvalue=kept\n"))
            return false;
        break;
    case Before::ScratchOfAKilledWriter: {
        const QString scratch = path + QStringLiteral(".scratch-AbCd12");
        if (!writeFile(path, kOldFile) || !QDir().mkdir(scratch) ||
            !writeFile(scratch + QStringLiteral("/settings.conf"), kOldFile.left(20)) ||
            !writeFile(scratch + QStringLiteral("/settings.conf.XyZabc"), kOldFile.left(10)))
            return false;
        break;
    }
    }
    if (c.condition == Condition::SmallDisk && !fillDisk(folder, c.diskLeft))
        return false;
    if (c.condition == Condition::FolderNotWritable &&
        ::chmod(QFile::encodeName(folder).constData(), 0555) != 0)
        return false;
    return true;
}

// Writes past the limit, again and again, until told to stop.
class WriterPastTheLimit
{
public:
    bool start(const QString& path)
    {
        fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        thread = std::thread([this] {
            while (!stopped)
                ::pwrite(fd, "xx", 2, off_t(kLimit));
        });
        return true;
    }
    bool stop()
    {
        stopped = true;
        thread.join();
        return ::close(fd) == 0;
    }

private:
    int fd = -1;
    std::atomic<bool> stopped{false};
    std::thread thread;
};

WriteSteps stepsOf(const Case& c, const QString& folder, const QString& path, WriterPastTheLimit* other)
{
    WriteSteps steps;
    steps.arrange = [&c, folder, path] { return arrange(c, folder, path); };
    switch (c.condition) {
    case Condition::None:
    case Condition::SmallDisk:
        break;
    case Condition::Limit:
        steps.constrain = [] { return limitFileSize(kLimit); };
        steps.release = liftFileSizeLimit;
        break;
    case Condition::LimitBelowTheLock:
        steps.constrain = [] { return limitFileSize(kLimitBelowTheLock); };
        steps.release = liftFileSizeLimit;
        break;
    case Condition::NoHardLinks:
        steps.constrain = [] { return limitFileSize(kLimit) && refuseHardLinks(); };
        steps.release = liftFileSizeLimit;
        break;
    case Condition::FolderNotWritable:
        steps.constrain = dropPrivileges;
        break;
    case Condition::AnotherThreadPastTheLimit:
        steps.constrain = [other, folder] {
            return limitFileSize(kLimit) && other->start(folder + QStringLiteral("/../past-the-limit"));
        };
        steps.release = [other] { return other->stop() && liftFileSizeLimit(); };
        break;
    }
    return steps;
}

class WholeSettings : public testing::TestWithParam<Case>
{};

TEST_P(WholeSettings, TheFileIsTheNewOneWholeOrTheOldOne)
{
    const Case& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("case"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("/settings.conf");
    const QString value = c.condition == Condition::AnotherThreadPastTheLimit ? kSmallNewValue : kNewValue;

    WriterPastTheLimit other;
    const WriteSeen seen = writeInChild(path, kKey, value, stepsOf(c, folder, path, &other));
    ::chmod(QFile::encodeName(folder).constData(), 0755);

    if (seen.refusedForPrivilege)
        ROVIX_GTEST_SKIP_OR_FAIL_IN_CI(seen.failure.toStdString());
    ASSERT_EQ(seen.failure.toStdString(), "");
    EXPECT_EQ(seen.written, c.written);
    if (c.written) {
        EXPECT_TRUE(seen.warnings.isEmpty()) << seen.warnings.join('\n').toStdString();
        EXPECT_EQ(
            seen.after.content.toStdString(),
            unhinderedWrite(seen.before.exists ? &seen.before.content : nullptr, kKey, value).toStdString());
    } else {
        const QString warning = QStringLiteral("cannot write the settings to %1: %2").arg(path, c.reason);
        EXPECT_EQ(seen.warnings.join('\n').toStdString(), warning.toStdString());
        EXPECT_EQ(seen.after.exists, seen.before.exists);
        EXPECT_EQ(seen.after.content.toStdString(), seen.before.content.toStdString());
        EXPECT_EQ(seen.after.inode, seen.before.inode);
    }
    EXPECT_EQ(seen.after.isLink, seen.before.isLink);
    // Nothing of the write's own; a killed writer's scratch folder goes,
    // anything else stays.
    QStringList kept = seen.besideBefore;
    kept.erase(std::remove_if(kept.begin(), kept.end(),
                              [](const QString& name) { return name.contains(QLatin1String(".scratch-")); }),
               kept.end());
    EXPECT_EQ(seen.besideAfter.join(' ').toStdString(), kept.join(' ').toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WholeSettings,
    testing::Values(
        Case{"TheNewFileIsWritten", Before::File, Condition::None, true},
        Case{"TheFirstFileIsWritten", Before::NoFile, Condition::None, true},
        // Its error stays in Qt's status for good; the write still counts.
        Case{"AFileThatReadBadlyIsReplacedByAWholeOne", Before::FileReadBadly, Condition::None, true},
        Case{"ALinkIsWrittenThrough", Before::Link, Condition::None, true},
        Case{"PastTheLimitTheOldFileStays", Before::File, Condition::Limit, false, kTooLarge},
        Case{"PastTheLimitNoFileIsLeftWhereThereWasNone", Before::NoFile, Condition::Limit, false, kTooLarge},
        Case{"PastTheLimitALinkAndTheFileItLeadsToStay", Before::Link, Condition::Limit, false, kTooLarge},
        Case{"BelowTheLockFileTheOldFileStays", Before::File, Condition::LimitBelowTheLock, false, kTooLarge},
        Case{"WithoutHardLinksTheOldFileStays", Before::File, Condition::NoHardLinks, false, kTooLarge},
        Case{"OnAFullDiskTheOldFileStays", Before::File, Condition::SmallDisk, false, kNoSpace, 0},
        Case{"WithRoomForALockFileTheOldFileStays", Before::File, Condition::SmallDisk, false, kNoSpace,
             4 * kKiB},
        Case{"WithRoomForACopyTheOldFileStays", Before::File, Condition::SmallDisk, false, kNoSpace,
             8 * kKiB},
        Case{"WithRoomForTwoLockFilesTheOldFileStays", Before::File, Condition::SmallDisk, false, kNoSpace,
             12 * kKiB},
        Case{"WithRoomForPartOfTheNewFileTheOldFileStays", Before::File, Condition::SmallDisk, false,
             kNoSpace, 16 * kKiB},
        Case{"WithRoomEnoughTheNewFileIsWritten", Before::File, Condition::SmallDisk, true, nullptr,
             32 * kKiB},
        Case{"InAFolderThatMayNotBeWrittenAFileThatReadBadlyStays", Before::FileReadBadly,
             Condition::FolderNotWritable, false, kRefused},
        Case{"AnotherThreadPastTheLimitFailsNoOtherWrite", Before::File, Condition::AnotherThreadPastTheLimit,
             true},
        Case{"AScratchFolderOfAKilledWriterGoes", Before::ScratchOfAKilledWriter, Condition::None, true},
        // Neither put back nor thrown away: it may be the user's only
        // whole copy, and only the user can tell.
        Case{"ACopyOfAnEarlierVersionStaysBeside", Before::CopyOfAnEarlierVersion, Condition::None, true},
        Case{"PastTheLimitACopyOfAnEarlierVersionStaysBeside", Before::CopyOfAnEarlierVersion,
             Condition::Limit, false, kTooLarge}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
