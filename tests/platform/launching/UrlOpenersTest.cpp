// Which programs may open a URL, in which order, with which words; the one
// found first runs without a shell, one that cannot start gives way, and
// where none is found the desktop handler says so.
#include "UrlOpeners.h"
#include "DesktopUrlHandler.h"
#include "ProgramLauncher.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace rovix::launching;

namespace {

// Variables of the user's session that choose an opener.
const QStringList kChoosingVariables{"PATH",
                                     "BROWSER",
                                     "DEFAULT_BROWSER",
                                     "XDG_CURRENT_DESKTOP",
                                     "KDE_FULL_SESSION",
                                     "GNOME_DESKTOP_SESSION_ID"};
// The recorder writes to the file this names. Init points it at the case's folder name plus
// .report, for example <m_dir>/3.report beside the folder 3 and not in it, so the report is never
// a program on the search path.
const char kReportVariable[] = "ROVIX_OPENER_REPORT";

// A program of that name in the folder, running that script.
void addProgram(const QString& folder, const QString& name, const QByteArray& script)
{
    QFile file(QDir(folder).filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(script);
    file.close();
    // Adds the owner's execute bit to whatever the new file got. Files made any other way in these
    // tests have no execute bit, and so stand for programs that may not be run.
    QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
}

// Writes its name and arguments, one a line, to the report, whole at once.
const QByteArray kRecorder = "#!/bin/sh\n"
                             "printf '%s\\n' \"${0##*/}\" \"$@\" > \"$ROVIX_OPENER_REPORT.partial\"\n"
                             "/bin/mv \"$ROVIX_OPENER_REPORT.partial\" \"$ROVIX_OPENER_REPORT\"\n";

} // namespace

class UrlOpenersTest : public QObject
{
    Q_OBJECT

private:
    // Only variables set at the start are kept, so cleanup can tell one that was set empty from
    // one that was unset and put each back as it was.
    QMap<QString, QByteArray> m_saved;
    QTemporaryDir m_dir;
    QString m_programs;
    // Counts init calls, which come before each test function and each of its data rows. Every row
    // therefore gets a new folder 1, 2, 3, and no program of one row is found by the next.
    int m_cases = 0;

    // The recorder's lines once it ran.
    QStringList recorded()
    {
        // The recorder writes a .partial file and renames it, so once the report exists it is
        // whole. A failure comes back as a single line, which QCOMPARE then shows against the
        // expected lines.
        const QString report = qEnvironmentVariable(kReportVariable);
        if (!QTest::qWaitFor([&] { return QFile::exists(report); }, 30000))
            return {QStringLiteral("no opener ran")};
        QFile file(report);
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("no report")};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private slots:
    void initTestCase()
    {
        for (const QString& name : kChoosingVariables) {
            if (qEnvironmentVariableIsSet(qPrintable(name)))
                m_saved.insert(name, qgetenv(qPrintable(name)));
        }
    }

    // A search path of its own, holding nothing yet, and nothing else that
    // chooses an opener.
    void init()
    {
        m_programs = m_dir.filePath(QString::number(++m_cases));
        QVERIFY(QDir().mkpath(m_programs));
        for (const QString& name : kChoosingVariables)
            qunsetenv(qPrintable(name));
        // PATH holds only the case's folder, which is why the recorder calls /bin/mv by its full
        // path.
        qputenv("PATH", QFile::encodeName(m_programs));
        qputenv(kReportVariable, QFile::encodeName(m_programs + QStringLiteral(".report")));
    }

    void cleanupTestCase()
    {
        for (const QString& name : kChoosingVariables) {
            if (m_saved.contains(name))
                qputenv(qPrintable(name), m_saved.value(name));
            else
                qunsetenv(qPrintable(name));
        }
        qunsetenv(kReportVariable);
    }

    void findsTheOpenersInOrder_data()
    {
        // Programs on the search path; one marked "!" may not be run.
        QTest::addColumn<QStringList>("programs");
        QTest::addColumn<QString>("url");
        // NAME=value; @BIN@ stands for the folder of the programs.
        QTest::addColumn<QStringList>("variables");
        // Per opener: its program's name, then its arguments, joined by " | ";
        // @URL@ stands for the URL.
        QTest::addColumn<QStringList>("openers");

        // The expected openers list only programs present in the folder. A named one that is not
        // there, as in "none", drops out instead of failing.
        const QString page = QStringLiteral("https://example.org/help");
        QTest::newRow("the desktop's opener first")
            << QStringList{"firefox", "mine", "xdg-open"} << page << QStringList{"BROWSER=mine"}
            << QStringList{"xdg-open | @URL@", "mine | @URL@", "firefox | @URL@"};
        QTest::newRow("DEFAULT_BROWSER before BROWSER")
            << QStringList{"firefox", "default", "named"} << page
            << QStringList{"DEFAULT_BROWSER=default", "BROWSER=named"}
            << QStringList{"default | @URL@", "firefox | @URL@"};
        QTest::newRow("DEFAULT_BROWSER empty")
            << QStringList{"named"} << page << QStringList{"DEFAULT_BROWSER=", "BROWSER=named"}
            << QStringList{"named | @URL@"};
        QTest::newRow("a command with its arguments")
            << QStringList{"mine"} << page << QStringList{"BROWSER=mine --new-window %s --private"}
            << QStringList{"mine | --new-window | @URL@ | --private"};
        // %% stands for one percent sign, so %%s is the text %s and not the URL.
        QTest::newRow("the URL inside a word, a percent sign")
            << QStringList{"mine"} << page << QStringList{"BROWSER=mine --page=%s --zoom=50%% %%s"}
            << QStringList{"mine | --page=@URL@ | --zoom=50% | %s"};
        QTest::newRow("quotes and backslashes as in a shell, shell characters are text")
            << QStringList{"mine"} << page
            << QStringList{"BROWSER=mine \"two words\" 'it'\\''s' \"a \\\"b\\\" \\c\" x\\ y $HOME;* `id` %s"}
            << QStringList{"mine | two words | it's | a \"b\" \\c | x y | $HOME;* | `id` | @URL@"};
        QTest::newRow("the URL in single quotes, written for a shell")
            << QStringList{"mine"} << page << QStringList{"BROWSER=mine '%s'"} << QStringList{"mine | @URL@"};
        // BROWSER holds a colon-separated list here. The empty entry and missing are passed over,
        // and each remaining entry is its own opener.
        QTest::newRow("a list: those missing are passed over")
            << QStringList{"second", "third"} << page << QStringList{"BROWSER=missing::second %s:third"}
            << QStringList{"second | @URL@", "third | @URL@"};
        QTest::newRow("a browser named by its path")
            << QStringList{"mine"} << page << QStringList{"BROWSER=@BIN@/mine"}
            << QStringList{"mine | @URL@"};
        QTest::newRow("known browsers in their order")
            << QStringList{"opera", "mozilla", "firefox", "google-chrome"} << page << QStringList{}
            << QStringList{"google-chrome | @URL@", "firefox | @URL@", "mozilla | @URL@", "opera | @URL@"};
        QTest::newRow("a local page goes to the named browser too")
            << QStringList{"firefox", "mine"} << QStringLiteral("file:///usr/share/doc/a%20page.html")
            << QStringList{"BROWSER=mine"} << QStringList{"mine | @URL@", "firefox | @URL@"};
        // A mailto URL skips BROWSER but still reaches the desktop's opener and the known browser
        // firefox.
        QTest::newRow("mail passes the named browser over")
            << QStringList{"firefox", "mine", "xdg-open"} << QStringLiteral("mailto:teacher@example.org")
            << QStringList{"BROWSER=mine"} << QStringList{"xdg-open | @URL@", "firefox | @URL@"};
        QTest::newRow("KDE's opener") << QStringList{"firefox", "gnome-open", "kfmclient"} << page
                                      << QStringList{"XDG_CURRENT_DESKTOP=KDE"}
                                      << QStringList{"kfmclient | exec | @URL@", "firefox | @URL@"};
        QTest::newRow("KDE's opener, an older session")
            << QStringList{"firefox", "gnome-open", "kfmclient"} << page
            << QStringList{"KDE_FULL_SESSION=true"}
            << QStringList{"kfmclient | exec | @URL@", "firefox | @URL@"};
        QTest::newRow("GNOME's opener, GNOME among desktops")
            << QStringList{"firefox", "gnome-open", "kfmclient"} << page
            << QStringList{"XDG_CURRENT_DESKTOP=ubuntu:GNOME"}
            << QStringList{"gnome-open | @URL@", "firefox | @URL@"};
        QTest::newRow("no desktop's own opener elsewhere")
            << QStringList{"firefox", "gnome-open", "kfmclient"} << page
            << QStringList{"XDG_CURRENT_DESKTOP=XFCE"} << QStringList{"firefox | @URL@"};
        QTest::newRow("a file that may not be run is no opener")
            << QStringList{"firefox", "xdg-open!"} << page << QStringList{} << QStringList{"firefox | @URL@"};
        QTest::newRow("none") << QStringList{"unrelated"} << page << QStringList{"BROWSER=missing %s"}
                              << QStringList{};
    }

    void findsTheOpenersInOrder()
    {
        QFETCH(QStringList, programs);
        QFETCH(QString, url);
        QFETCH(QStringList, variables);
        QFETCH(QStringList, openers);
        for (const QString& name : programs) {
            // A name ending in ! becomes a plain file, without the mark and without an execute
            // bit. The rest get a script that does nothing.
            if (name.endsWith(QLatin1Char('!'))) {
                QFile plain(QDir(m_programs).filePath(name.chopped(1)));
                QVERIFY(plain.open(QIODevice::WriteOnly));
            } else {
                addProgram(m_programs, name, "#!/bin/sh\n");
            }
        }
        // The environment is built from nothing but PATH and the row's variables, so the session
        // the tests run in cannot change the openers found.
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("PATH"), m_programs);
        for (const QString& variable : variables) {
            // Split at the first =, so DEFAULT_BROWSER= gives an empty value and BROWSER=mine
            // --page=%s keeps the second = in its value.
            const int equals = variable.indexOf(QLatin1Char('='));
            environment.insert(variable.left(equals),
                               variable.mid(equals + 1).replace(QStringLiteral("@BIN@"), m_programs));
        }
        const QUrl target(url);

        QStringList found;
        for (const ProgramStart& opener : url_openers(target, environment)) {
            // Each opener names its program by a full path in the case's folder, found through the
            // PATH given.
            QCOMPARE(QFileInfo(opener.program).path(), m_programs);
            found << (QStringList{QFileInfo(opener.program).fileName()} + opener.arguments)
                         .join(QStringLiteral(" | "));
        }
        openers.replaceInStrings(QStringLiteral("@URL@"), target.toString(QUrl::FullyEncoded));
        QCOMPARE(found, openers);
    }

    // The words reach the program as they are: no shell reads them.
    void theBrowserGetsItsWordsAsTheyAre()
    {
        addProgram(m_programs, QStringLiteral("mine"), kRecorder);
        // Set in the process environment, as openUrl takes none. The quoted words must reach mine
        // as single words, with $HOME;* unexpanded.
        qputenv("BROWSER", "mine '$HOME;*' \"two words\" --page=%s");
        const QUrl url(QStringLiteral("https://example.org/a page?x='1'&y=$(id)"));

        QVERIFY(make_system_launcher()->openUrl(url));
        QCOMPARE(recorded(), (QStringList{"mine", "$HOME;*", "two words",
                                          QStringLiteral("--page=") + url.toString(QUrl::FullyEncoded)}));
    }

    void anOpenerThatCannotStartGivesWay()
    {
        // This xdg-open starts with an interpreter that does not exist, so running it fails and
        // the launcher goes on to firefox, the recorder.
        addProgram(m_programs, QStringLiteral("xdg-open"), "#!/nonexistent/interpreter\n");
        addProgram(m_programs, QStringLiteral("firefox"), kRecorder);
        const QUrl url(QStringLiteral("https://example.org/"));

        QVERIFY(make_system_launcher()->openUrl(url));
        QCOMPARE(recorded(), (QStringList{"firefox", url.toString(QUrl::FullyEncoded)}));
    }

    void nothingToOpenWithIsSaid()
    {
        addProgram(m_programs, QStringLiteral("xdg-open"), "#!/nonexistent/interpreter\n");
        const QUrl url(QStringLiteral("file:///usr/share/doc/rovix-suite/en/index.html"));
        // With the only opener unable to start, openUrl says false. Handed to the desktop while
        // the handler exists, the URL is taken, and notOpened carries it once.
        QVERIFY(!make_system_launcher()->openUrl(url));

        DesktopUrlHandler handler(make_system_launcher());
        QSignalSpy notOpened(&handler, &DesktopUrlHandler::notOpened);
        QVERIFY(QDesktopServices::openUrl(url));
        QCOMPARE(notOpened.count(), 1);
        QCOMPARE(notOpened.at(0).at(0).toUrl(), url);
    }
};

QTEST_MAIN(UrlOpenersTest)
#include "UrlOpenersTest.moc"
