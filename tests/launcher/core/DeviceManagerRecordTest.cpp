// The record of the launcher's device manager: a process it names is ended
// only when it is that very process (same boot, id and start time) and the
// user's own; a record of anyone else is never acted on.
#include "DeviceManagerRecord.h"
#include "FileSizeLimit.h"
#include "SkipOrFailInCi.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using tovra::DeviceManagerRecord;

namespace {

// The current boot's id from /proc with the newline trimmed; empty when the file cannot be read.
QByteArray bootId()
{
    QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

// Returns field 22 of /proc/<pid>/stat, the start time in clock ticks since boot, or an empty
// array when the file cannot be read.
QByteArray startTime(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = stat.readAll();
    // Splits after the last ')' because the command name may hold spaces or parentheses. Skipping
    // ") " leaves the state as item 0, so item 19 is the start time, and value gives an empty
    // array when the line is shorter.
    return text.mid(text.lastIndexOf(')') + 2).split(' ').value(19);
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes "boot pid start" as one line; returns false when the file cannot be opened or nothing is
// written.
bool writeRecord(const QString& path, const QByteArray& boot, qint64 pid, const QByteArray& start)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(boot + ' ' + QByteArray::number(pid) + ' ' + start + '\n') > 0;
}

// A process that runs until it is ended; as another user when asked.
bool startSleeper(QProcess& process, bool asOtherUser)
{
    if (asOtherUser) {
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        // Acting as nobody needs setpriv, an effective uid of root and a user named nobody.
        // Without any one of them this returns false, and the caller skips or fails.
        if (setpriv.isEmpty() || ::geteuid() != 0 || !::getpwnam("nobody"))
            return false;
        process.start(setpriv, {"--reuid=nobody", "--regid=nogroup", "--clear-groups", "sleep", "300"});
    } else {
        process.start(QStringLiteral("sleep"), {"300"});
    }
    // The pid may still belong to setpriv under this user for a moment. So the test waits up to 5
    // s until /proc shows the owner the caller asked for, which holds at once for this user.
    if (!process.waitForStarted())
        return false;
    // setpriv has become sleep once the process is another user's.
    return QTest::qWaitFor(
        [&] {
            struct stat status
            {};
            const QByteArray proc = "/proc/" + QByteArray::number(process.processId());
            return ::stat(proc.constData(), &status) == 0 && (status.st_uid != ::geteuid()) == asOtherUser;
        },
        5000);
}

} // namespace

class DeviceManagerRecordTest : public QObject
{
    Q_OBJECT

private slots:
    void ownDeviceManagerLeftBehindIsEnded()
    {
        QTemporaryDir folder;
        DeviceManagerRecord record(folder.filePath(QStringLiteral("record")));
        QProcess left;
        QVERIFY(startSleeper(left, false));
        record.remember(pid_t(left.processId()));
        QCOMPARE(record.leftBehind(), pid_t(left.processId()));

        QVERIFY(record.endLeftBehind());
        QVERIFY(left.waitForFinished(5000));
        // CrashExit shows the sleeper was ended by a signal rather than running out.
        QCOMPARE(left.exitStatus(), QProcess::CrashExit);
        QVERIFY(!QFile::exists(record.path()));
    }

    void recordsThatNameNoneOfOursAreNotActedOn_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("process of another user") << "other-user";
        QTest::newRow("same id, other start time") << "reused-id";
        QTest::newRow("other boot") << "other-boot";
        QTest::newRow("record of another user") << "foreign-record";
        QTest::newRow("not a record") << "garbage";
    }

    void recordsThatNameNoneOfOursAreNotActedOn()
    {
        QFETCH(QString, kind);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("record"));
        DeviceManagerRecord record(path);
        QProcess process;
        // foreign-record also starts as nobody first, so the same root check decides the skip and
        // the user nobody is known to exist for the chown below.
        const bool other = kind == QLatin1String("other-user") || kind == QLatin1String("foreign-record");
        if (!startSleeper(process, other))
            ROVIX_QSKIP_OR_FAIL_IN_CI("needs to act for another user (run as root, with setpriv)");
        const qint64 pid = process.processId();
        const QByteArray start = startTime(pid);
        QVERIFY(!start.isEmpty());

        // Each branch writes a record that differs from the live process in one way: a start time
        // one tick later, another boot id, or a malformed line of four fields.
        if (kind == QLatin1String("reused-id"))
            QVERIFY(writeRecord(path, bootId(), pid, QByteArray::number(start.toLongLong() + 1)));
        else if (kind == QLatin1String("other-boot"))
            QVERIFY(writeRecord(path, "00000000-0000-0000-0000-000000000000", pid, start));
        else if (kind == QLatin1String("garbage"))
            QVERIFY(writeRecord(path, "x", pid, start + " " + start));
        else
            QVERIFY(writeRecord(path, bootId(), pid, start));
        // The sleeper is restarted as this user and recorded correctly, and then only the record's
        // owner is changed to nobody; a gid of -1 leaves the group as it was.
        if (kind == QLatin1String("foreign-record")) {
            // The process is this user's; the record is not.
            process.kill();
            process.waitForFinished();
            QVERIFY(startSleeper(process, false));
            QVERIFY(writeRecord(path, bootId(), process.processId(), startTime(process.processId())));
            const passwd* nobody = ::getpwnam("nobody");
            QCOMPARE(::chown(QFile::encodeName(path).constData(), nobody->pw_uid, gid_t(-1)), 0);
        }

        // Every kind must read as naming nothing, and ending must leave the process alive for at
        // least 300 ms.
        QCOMPARE(record.leftBehind(), pid_t(0));
        QVERIFY(!record.endLeftBehind());
        QVERIFY(!process.waitForFinished(300));
        QCOMPARE(process.state(), QProcess::Running);
        process.kill();
        process.waitForFinished();
    }

    void endedProcessIsForgotten()
    {
        QTemporaryDir folder;
        DeviceManagerRecord record(folder.filePath(QStringLiteral("record")));
        QProcess ended;
        QVERIFY(startSleeper(ended, false));
        record.remember(pid_t(ended.processId()));
        ended.kill();
        QVERIFY(ended.waitForFinished());
        // A record whose process has ended names nothing, and by the end of this test its file is
        // gone.
        QCOMPARE(record.leftBehind(), pid_t(0));
        QVERIFY(!record.endLeftBehind());
        QVERIFY(!QFile::exists(record.path()));
    }

    // Past the user's file-size limit the new record cannot be written
    // whole: the one before stays, not a cut one that names no process.
    void recordPastTheFileSizeLimitLeavesTheOneBefore()
    {
        QTemporaryDir folder;
        DeviceManagerRecord record(folder.filePath(QStringLiteral("record")));
        QProcess before;
        QVERIFY(startSleeper(before, false));
        record.remember(pid_t(before.processId()));
        const QByteArray written = contentOf(record.path());
        QVERIFY(!written.isEmpty());

        // In a child, so that this test is not limited; it records itself.
        const pid_t child = ::fork();
        if (child == 0) {
            rovix::file_size_limit::failWritesPastTheLimit();
            // 16 bytes are fewer than any whole record, since the boot id alone is 36 characters.
            const rlimit bound{16, 16};
            // _exit keeps the child from running the test framework's exit handlers, and exit code
            // 1 tells the parent the limit could not be set.
            if (::setrlimit(RLIMIT_FSIZE, &bound) != 0)
                ::_exit(1);
            record.remember(::getpid());
            ::_exit(0);
        }
        int status = -1;
        QCOMPARE(::waitpid(child, &status, 0), child);
        // Status 0 means the child set the limit and remember returned.
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);

        // The file still holds the earlier record byte for byte, and that record still names the
        // first sleeper.
        QCOMPARE(contentOf(record.path()), written);
        QCOMPARE(record.leftBehind(), pid_t(before.processId()));
        // Counting hidden files too, the folder holds only the record, so no partial or temporary
        // file was left beside it.
        QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                 QStringList{"record"});
        before.kill();
        before.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(DeviceManagerRecordTest)

#include "DeviceManagerRecordTest.moc"
