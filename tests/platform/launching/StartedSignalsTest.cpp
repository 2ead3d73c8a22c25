// Every way the suite starts a program hands it the system's default signal
// dispositions and an empty mask, whatever its libraries left in the
// starter, and the starter keeps what they chose.
#include "DefaultSignalsProcess.h"
#include "DesktopUrlHandler.h"
#include "DetachedStart.h"
#include "ProgramLauncher.h"
#include "StarterSignals.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace rovix::launching;

namespace {

// The probe reads this variable to learn where to write its report. Each row points it at a file
// of its own in m_dir, named by the row's data tag.
const char kReportVariable[] = "ROVIX_SIGNAL_PROBE_REPORT";

enum class Start
{
    Program,
    UrlOpener,
    DesktopUrl,
    SupervisedProcess
};

} // namespace

// Lets the data rows carry a Start through QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(Start)

class StartedSignalsTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_probe;
    QByteArray m_path;

    // A failed QVERIFY or QCOMPARE in here returns only from this helper, so the caller checks
    // QTest::currentTestFailed before it waits for a report. The supervised process must end with
    // 0: the probe ends with 2 when it cannot write its report, and with 0 when no PROGRAM.real
    // lies beside it.
    void start(Start how)
    {
        switch (how) {
        case Start::Program:
            QVERIFY(make_system_launcher()->startDetached({m_probe, {}, {}}));
            break;
        case Start::UrlOpener:
            QVERIFY(make_system_launcher()->openUrl(QUrl(QStringLiteral("https://example.org/a page"))));
            break;
        case Start::DesktopUrl: {
            DesktopUrlHandler handler(make_system_launcher());
            QVERIFY(QDesktopServices::openUrl(QUrl(QStringLiteral("https://example.org/"))));
            break;
        }
        case Start::SupervisedProcess: {
            DefaultSignalsProcess process;
            process.start(m_probe, QStringList{});
            QVERIFY(process.waitForFinished(30000));
            QCOMPARE(process.exitCode(), 0);
            break;
        }
        }
    }

private slots:
    // The probe is linked in as xdg-open at the head of PATH, so it is what the URL rows start. As
    // started it is path/xdg-open, and with no path/xdg-open.real beside it, it writes its report
    // and ends.
    void initTestCase()
    {
        m_probe = qEnvironmentVariable("ROVIX_SIGNAL_PROBE");
        QVERIFY2(QFileInfo(m_probe).isExecutable(), "ROVIX_SIGNAL_PROBE names no program");
        // The desktop's opener, found on the search path, is the probe.
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("path")));
        QVERIFY(QFile::link(m_probe, m_dir.filePath(QStringLiteral("path/xdg-open"))));
        m_path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(m_dir.filePath(QStringLiteral("path"))) + ':' + m_path);
    }

    void cleanupTestCase() { qputenv("PATH", m_path); }

    void startsWithTheDefaults_data()
    {
        QTest::addColumn<Start>("how");
        QTest::newRow("program") << Start::Program;
        QTest::newRow("URL opener") << Start::UrlOpener;
        QTest::newRow("URL handed to the desktop") << Start::DesktopUrl;
        QTest::newRow("supervised process") << Start::SupervisedProcess;
    }

    void startsWithTheDefaults()
    {
        QFETCH(Start, how);
        // For the row "supervised process" the report is m_dir/supervised process. That is a file
        // and not a folder, so the probe writes under that very name, and the file appears whole
        // through the probe's rename.
        const QString report = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()));
        qputenv(kReportVariable, QFile::encodeName(report));
        // Made before the start, so the started program would inherit SIGPIPE and SIGHUP ignored
        // and SIGUSR1 blocked unless the start resets them. Its destructor puts the earlier state
        // back when the row ends.
        StarterSignals starter;

        start(how);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(QTest::qWaitFor([&] { return QFile::exists(report); }, 30000), "the probe did not run");
        QCOMPARE(StarterSignals::report(report), StarterSignals::defaults());
        QVERIFY(StarterSignals::starterKeepsThem());
    }

    void aProgramThatCannotRunIsReported_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("missing") << m_dir.filePath(QStringLiteral("missing"));
        QTest::newRow("not on the search path") << QStringLiteral("rovix-no-such-program");
        QTest::newRow("a folder") << m_dir.filePath(QStringLiteral("path"));
        QTest::newRow("not executable") << m_dir.filePath(QStringLiteral("plain"));
    }

    void aProgramThatCannotRunIsReported()
    {
        QFETCH(QString, program);
        QFile plain(m_dir.filePath(QStringLiteral("plain")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();

        // Every row must fail both ways: the free startDetached by a non-empty result, the
        // launcher by false. The plain file made just above has no execute bit.
        QVERIFY(!startDetached(program, {}, QProcessEnvironment::systemEnvironment()).isEmpty());
        QVERIFY(!make_system_launcher()->startDetached({program, {}, {}}));
    }

    // Arguments reach the program as they are; its environment holds the
    // caller's and the start's variables; it reads nothing on its input.
    void theProgramGetsItsArgumentsAndEnvironment()
    {
        const QString out = m_dir.filePath(QStringLiteral("shell.out"));
        const QString script =
            QStringLiteral("read line; echo \"[$1] [$2] [$ROVIX_START_VALUE] [$line]\" > \"$0.partial\";"
                           " mv \"$0.partial\" \"$0\"");
        // With sh -c, the word after the script becomes $0, so out names the report, $1 is "two
        // words" and $2 is "$HOME;*", which must come back unexpanded. The read meets the end of
        // input at once, so [$line] gives [].
        QVERIFY(make_system_launcher()->startDetached(
            {QStringLiteral("sh"),
             {QStringLiteral("-c"), script, out, QStringLiteral("two words"), QStringLiteral("$HOME;*")},
             {{QStringLiteral("ROVIX_START_VALUE"), QStringLiteral("set")}}}));
        QVERIFY(QTest::qWaitFor([&] { return QFile::exists(out); }, 30000));
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("[two words] [$HOME;*] [set] []\n"));
    }
};

QTEST_MAIN(StartedSignalsTest)
#include "StartedSignalsTest.moc"
