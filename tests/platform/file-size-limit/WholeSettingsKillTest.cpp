// A writer killed at any moment of its write, at each of its system calls
// in turn, leaves the old file whole or the new one whole, without a limit
// and past one; the next write is not hindered by what it left and leaves
// nothing of it behind.
#include "ChildConditions.h"
#include "SettingsFiles.h"
#include "SettingsWriteChild.h"
#include "SkipOrFailInCi.h"
#include "SyscallKiller.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>

#include <ostream>
#include <string>

namespace {

using namespace rovix::test;

const QString kKey = QStringLiteral("group/value");
const QByteArray kOldFile = "[group]\nvalue=" + QByteArray(300, 'o') + "\n\n[other]\nkept=1\n";
const QString kNewValue(2000, QLatin1Char('n'));
const QString kNextValue = QStringLiteral("next");
// Above any lock file, below the new file.
constexpr rlim_t kLimit = 1024;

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

// The names under `folder` (random parts of names made alike), their
// sizes, and the settings file's bytes: what a killed writer left, as the
// next writer meets it.
QString leftIn(const QString& folder)
{
    static const QRegularExpression random(QStringLiteral("(scratch-|probe-|conf\\.)[A-Za-z0-9]{6}"));
    QStringList entries;
    QDirIterator found(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (found.hasNext()) {
        const QFileInfo entry(found.next());
        const QString name =
            QDir(folder).relativeFilePath(entry.filePath()).replace(random, QStringLiteral("\\1*"));
        entries << QStringLiteral("%1 %2").arg(name).arg(entry.isDir() ? -1 : entry.size());
    }
    entries.sort();
    return entries.join('\n') +
           QString::fromLatin1(see(folder + QStringLiteral("/settings.conf")).content.toHex());
}

class KilledWriter : public testing::TestWithParam<Case>
{};

TEST_P(KilledWriter, LeavesTheOldFileOrTheNewOneWhole)
{
    const Case& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("case"));
    const QString path = folder + QStringLiteral("/settings.conf");
    const std::string oldFile = kOldFile.toStdString();
    const std::string newFile = c.limit ? oldFile : unhinderedWrite(&kOldFile, kKey, kNewValue).toStdString();
    const QByteArray nextFromOld = unhinderedWrite(&kOldFile, kKey, kNextValue);
    const QByteArray newBytes = QByteArray::fromStdString(newFile);
    const QByteArray nextFromNew = unhinderedWrite(&newBytes, kKey, kNextValue);
    // The next write meets the same whatever the killed one did between
    // two system calls that changed nothing on disk: met once is enough.
    QSet<QString> met;

    for (int call = 1;; ++call) {
        SCOPED_TRACE("killed on entering system call " + std::to_string(call));
        ASSERT_TRUE(QDir(folder).removeRecursively() && QDir().mkdir(folder) && writeFile(path, kOldFile));
        int exitCode = -1;
        const auto outcome = SyscallKiller::run(
            [&] {
                qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
                if (c.limit && !limitFileSize(c.limit))
                    return 3;
                return writeSettings(path, kKey, kNewValue) ? 0 : 1;
            },
            call, &exitCode);
        if (outcome == SyscallKiller::Outcome::Untraceable)
            ROVIX_GTEST_SKIP_OR_FAIL_IN_CI("the system lets the test trace no child");
        ASSERT_NE(outcome, SyscallKiller::Outcome::Broken);

        const std::string left = see(path).content.toStdString();
        EXPECT_TRUE(left == oldFile || left == newFile) << left.size() << " bytes:\n" << left;
        if (outcome == SyscallKiller::Outcome::Finished) {
            EXPECT_EQ(exitCode, c.limit ? 1 : 0);
            EXPECT_EQ(
                QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(' '),
                QStringLiteral("settings.conf"));
            return;
        }
        // Killed after it made its lock file but before it wrote its name
        // into it: Qt takes an empty lock file for a live writer's until it
        // is 30 seconds old, whoever writes next. Not this test's subject.
        QFile lock(path + QStringLiteral(".lock"));
        if (lock.exists() && lock.size() == 0)
            lock.remove();
        const QString state = leftIn(folder);
        if (met.contains(state))
            continue;
        met.insert(state);
        const WriteSeen next = writeInChild(path, kKey, kNextValue);
        ASSERT_EQ(next.failure.toStdString(), "");
        EXPECT_TRUE(next.written) << next.warnings.join('\n').toStdString();
        EXPECT_EQ(next.after.content, next.before.content == kOldFile ? nextFromOld : nextFromNew);
        EXPECT_EQ(next.besideAfter.join(' ').toStdString(), "");
        if (HasFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, KilledWriter,
                         testing::Values(Case{"WithoutALimit", 0}, Case{"PastTheLimit", kLimit}),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
