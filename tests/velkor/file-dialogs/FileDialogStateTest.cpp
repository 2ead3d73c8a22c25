// The state Qt's file dialogs keep (QtProject.conf) after a dialog of the
// programs closed: the new one whole, or, where it cannot be written (past
// a file-size limit here), the old one as it was, or none where there was
// none, with a warning that names the file and the reason.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Above any lock file Qt writes (its process id, program name, a host name
// of at most 64 bytes, machine and boot ids), below the state the dialog
// writes for the long folder name below: the outcome does not hang on the
// machine's name.
constexpr int kLimit = 512;
// What other Qt programs keep there, past the limit.
const QByteArray kEarlierState = "[Other]\nkept=" + QByteArray(600, 'k') + "\n";
constexpr int kProbeMilliseconds = 60000;

quint64 inodeOf(const QString& path)
{
    struct stat status = {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class FileDialogStateTest : public QObject
{
    Q_OBJECT

private slots:
    void theStateIsWholeOrAsItWas_data()
    {
        QTest::addColumn<bool>("earlier");
        QTest::addColumn<bool>("limited");
        QTest::newRow("first state") << false << false;
        QTest::newRow("earlier state kept with the new") << true << false;
        QTest::newRow("past the limit the earlier state stays") << true << true;
        QTest::newRow("past the limit no state is left") << false << true;
    }

    void theStateIsWholeOrAsItWas()
    {
        QFETCH(bool, earlier);
        QFETCH(bool, limited);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString config = dir.filePath(QStringLiteral("config"));
        const QString start = dir.filePath(QString(200, QLatin1Char('f')));
        QVERIFY(QDir().mkpath(config) && QDir().mkpath(start));
        const QString state = config + QStringLiteral("/QtProject.conf");
        if (earlier) {
            QFile file(state);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(kEarlierState) == kEarlierState.size());
        }
        const quint64 inode = inodeOf(state);

        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        environment.insert(QStringLiteral("HOME"), dir.path());
        probe.setProcessEnvironment(environment);
        QStringList arguments{start};
        if (limited)
            arguments << QString::number(kLimit);
        probe.start(QCoreApplication::applicationDirPath() + QStringLiteral("/file-dialog-state-probe"),
                    arguments);
        QVERIFY(probe.waitForFinished(kProbeMilliseconds));
        const QString log = QString::fromLocal8Bit(probe.readAllStandardError());
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QCOMPARE(probe.exitCode(), 0);

        // Nothing of the write's own is left beside the state.
        QCOMPARE(QDir(config).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 earlier || !limited ? QStringList{QStringLiteral("QtProject.conf")} : QStringList());
        if (limited) {
            QVERIFY2(
                log.contains(QStringLiteral("cannot write the settings to %1: File too large").arg(state)),
                qPrintable(log));
            QCOMPARE(contentOf(state), earlier ? kEarlierState : QByteArray());
            QCOMPARE(inodeOf(state), inode);
            return;
        }
        QVERIFY2(!log.contains(QStringLiteral("cannot write")), qPrintable(log));
        const QByteArray written = contentOf(state);
        QVERIFY2(written.endsWith('\n'), written.constData());
        QSettings read(state, QSettings::IniFormat);
        read.beginGroup(QStringLiteral("FileDialog"));
        // All that Qt's dialog keeps.
        QCOMPARE(read.childKeys(), (QStringList{"history", "lastVisited", "qtVersion", "shortcuts",
                                                "sidebarWidth", "treeViewHeader", "viewMode"}));
        read.endGroup();
        QCOMPARE(read.value(QStringLiteral("Other/kept")).toByteArray(),
                 earlier ? QByteArray(600, 'k') : QByteArray());
    }
};

QTEST_GUILESS_MAIN(FileDialogStateTest)
#include "FileDialogStateTest.moc"
