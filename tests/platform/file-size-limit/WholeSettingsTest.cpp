// Settings written past the file-size limit leave the file as it was (the
// same file, byte for byte) or, where there was none, none at all; without
// a limit they are written.
#include "WholeSettings.h"
#include "FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ostream>
#include <string>

namespace {

// Below what either the old or the new settings file takes.
constexpr rlim_t kLimit = 100;
constexpr rlim_t kNoLimit = RLIM_INFINITY;

const QString kKey = QStringLiteral("group/value");

std::string contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

ino_t inodeOf(const QString& path)
{
    struct stat status = {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(content), content.size());
}

// Sets the value and writes it through syncWhole() in a child limited to
// `limit` bytes a file, as a program of the suite runs: the test itself is
// not limited. The child's exit code: 0 written, 1 refused, others broken.
int writeInLimitedChild(const QString& path, const QString& value, rlim_t limit)
{
    const pid_t child = ::fork();
    if (child == 0) {
        rovix::file_size_limit::failWritesPastTheLimit();
        const rlimit bound{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &bound) != 0)
            ::_exit(10);
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue(kKey, value);
        const bool written = rovix::file_size_limit::syncWhole(settings);
        ::_exit(written ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

struct Case
{
    const char* name;
    bool fileBefore;
    bool staleCopyBefore;
    rlim_t limit;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class WholeSettings : public testing::TestWithParam<Case>
{};

TEST_P(WholeSettings, TheFileIsTheNewOneOrStaysAsItWas)
{
    const Case& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("settings.conf");
    // The old and the new file each go past the limit.
    const QString oldValue(300, QLatin1Char('o'));
    const QString newValue(400, QLatin1Char('n'));
    if (c.fileBefore)
        ASSERT_EQ(writeInLimitedChild(path, oldValue, kNoLimit), 0);
    const std::string before = contentOf(path);
    ASSERT_EQ(before.size() > kLimit, c.fileBefore);
    const ino_t inode = inodeOf(path);
    // What a run killed while it wrote left beside the file.
    if (c.staleCopyBefore)
        writeFile(path + ".kept", "[group]\nvalue=stale\n");

    const int result = writeInLimitedChild(path, newValue, c.limit);

    const std::string left = QDir(dir.path())
                                 .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden)
                                 .join(' ')
                                 .toStdString();
    if (c.limit == kNoLimit) {
        EXPECT_EQ(result, 0);
        EXPECT_EQ(QSettings(path, QSettings::IniFormat).value(kKey).toString().toStdString(),
                  newValue.toStdString());
        EXPECT_EQ(left, "settings.conf");
        return;
    }
    EXPECT_EQ(result, 1);
    if (c.fileBefore) {
        EXPECT_EQ(contentOf(path), before);
        EXPECT_EQ(inodeOf(path), inode);
        EXPECT_EQ(left, "settings.conf");
    } else {
        EXPECT_EQ(left, "");
    }
}

// A file that reads badly (here a group name left open) leaves its error in
// the settings' status for good; it says nothing of the write that follows,
// which replaces the file with a whole one. (Not read here first: Qt keeps
// what a process read of a file, and the child would inherit it.)
TEST(WholeSettingsStatus, AFileThatReadBadlyIsReplacedByAWholeOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("settings.conf");
    writeFile(path, "[group\nvalue=1\n");

    EXPECT_EQ(writeInLimitedChild(path, QStringLiteral("new"), kNoLimit), 0);

    EXPECT_EQ(QSettings(path, QSettings::IniFormat).value(kKey).toString(), QStringLiteral("new"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WholeSettings,
    testing::Values(Case{"PastTheLimitTheOldFileStays", true, false, kLimit},
                    Case{"PastTheLimitNoFileIsLeftWhereThereWasNone", false, false, kLimit},
                    Case{"PastTheLimitACopyLeftByAKilledRunIsNotPutBack", true, true, kLimit},
                    Case{"WithoutALimitTheNewFileIsWritten", true, false, kNoLimit},
                    Case{"WithoutALimitTheFirstFileIsWritten", false, false, kNoLimit},
                    Case{"WithoutALimitACopyLeftByAKilledRunGoes", true, true, kNoLimit}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
