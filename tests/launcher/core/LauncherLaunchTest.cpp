// Starting the programming environments and opening web applications, with
// recording stand-ins for the programs and for xdg-open.

#include "InstallTree.h"
#include "Launcher.h"
#include "LogCapture.h"
#include "RecordingProgramLauncher.h"
#include "RedirectPages.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using tovra::Launcher;

namespace {

// Tests pass this password in the launch arguments and then look for it where it must not appear:
// recorded command lines and captured log lines.
const QString kPassword = QStringLiteral("S3CR3T");
const QString kRobot = QStringLiteral("{4c2f3b0e-9d51-4c48-8f6e-0b1ac54f7a10}");
const QString kEndpoint = QStringLiteral("tcp://127.0.0.1:8596");

// What a recording stand-in wrote about how it was started.
struct Record
{
    QStringList arguments;
    QString password;
    QString commandLine;
    // Lines with none of the three prefixes, such as the mode: and folder: lines that the
    // path/xdg-open script writes.
    QStringList other;
};

Record readRecord(const QString& path)
{
    QFile file(path);
    Record record;
    // A record that cannot be opened gives an empty Record, so the comparisons that follow fail on
    // empty values.
    if (!file.open(QIODevice::ReadOnly))
        return record;
    // SkipEmptyParts drops only blank lines; a bare "arg:" line still yields an empty argument,
    // and the row that passes "" as an argument relies on that.
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)) {
        if (line.startsWith("arg:"))
            record.arguments << line.mid(4);
        else if (line.startsWith("password:"))
            record.password = line.mid(9);
        else if (line.startsWith("cmdline:"))
            record.commandLine = line.mid(8);
        else
            record.other << line;
    }
    return record;
}

// An install tree with recording stand-ins: the editor, the text IDE and
// the simulator beside the launcher, Thonny and xdg-open on the search path.
struct LaunchTree : InstallTree
{
    LaunchTree()
    {
        for (const char* program :
             {"bin/rovixpivraclassic", "bin/velkorstudio", "bin/velkorplayground", "path/thonny"})
            writeRecorder(QString::fromLatin1(program));
        const QByteArray out = recordOf("xdg-open").toUtf8();
        const QByteArray copy = path("page.copy").toUtf8();
        writeScript("path/xdg-open", "page=\"${1#file://}\"\n"
                                     "{\n"
                                     "  for a in \"$@\"; do printf 'arg:%s\\n' \"$a\"; done\n"
                                     "  printf 'mode:'; stat -c %a \"$page\"\n"
                                     "  printf 'folder:'; stat -c %a \"$(dirname \"$page\")\"\n"
                                     "  printf 'cmdline:'; tr '\\000' ' ' < /proc/$$/cmdline; printf '\\n'\n"
                                     "} > '" +
                                         out +
                                         ".part'\n"
                                         "cp \"$page\" '" +
                                         copy +
                                         "'\n"
                                         "mv '" +
                                         out + ".part' '" + out + "'\n");
        // These folders are what openUrl accepts or refuses: scratch-other shares the scratch
        // prefix, secret.html sits outside any application folder, and pivra3-rovix-suite lies
        // beside bin rather than in Resources.
        makeFolder("Resources/scratch");
        writeFile("Resources/scratch/index.html", "<html></html>");
        makeFolder("Resources/scratch-other");
        writeFile("Resources/scratch-other/index.html", "<html></html>");
        writeFile("Resources/secret.html", "<html></html>");
        makeFolder("pivra3-rovix-suite");
        writeFile("pivra3-rovix-suite/index.html", "<html></html>");
        // The scripts' own tools (stat, tr, cp, mv, dirname) still resolve through /usr/bin and
        // /bin; cleanup restores the saved PATH after each test.
        qputenv("PATH", (searchPath() + ":/usr/bin:/bin").toUtf8());
    }

    // Waits for the stand-in's record.
    Record waitForRecord(const QString& program) const
    {
        const QString file = recordOf(program);
        // Polls for up to 10 s while events are processed; on timeout the password "(no record)"
        // makes the failing comparison show why.
        if (!QTest::qWaitFor([&] { return QFile::exists(file); }, 10000))
            return Record{{}, "(no record)", {}, {}};
        return readRecord(file);
    }
};

// setup.programs is left unset here, and the tests that use this helper wait for the recording
// scripts to really run.
std::unique_ptr<Launcher> systemLauncherIn(const InstallTree& tree)
{
    tovra::LauncherSetup setup;
    setup.programFolder = tree.bin();
    return std::make_unique<Launcher>(nullptr, std::move(setup));
}

} // namespace

class LauncherLaunchTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_config;
    QByteArray m_path;

private slots:
    void initTestCase()
    {
        // User-scope settings go to this temporary folder, so no test reads or writes the real
        // user settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
        m_path = qgetenv("PATH");
        // Cleared so that a recorded "(unset)" means the launcher did not set the variable, not
        // that the test environment already had it.
        qunsetenv("ROVIX_DM_PASSWORD");
    }

    // LaunchTree and several tests overwrite PATH, so it is put back after every test function.
    void cleanup() { qputenv("PATH", m_path); }

    void launchProcess_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("expectedArgs");
        QTest::addColumn<QString>("expectedPassword");

        // expectedArgs in each row is what must reach the program: the --password pair or
        // --password= form is gone from it, and the value arrives only in ROVIX_DM_PASSWORD.
        const QStringList connection{"--uuid", kRobot, "--endpoint", kEndpoint};
        QTest::newRow("editor") << "bin/rovixpivraclassic"
                                << connection + QStringList{"--password", kPassword} << connection
                                << kPassword;
        QTest::newRow("text IDE, password first")
            << "bin/velkorstudio" << QStringList{"--password", kPassword} + connection << connection
            << kPassword;
        QTest::newRow("inline password")
            << "bin/rovixpivraclassic" << connection + QStringList{"--password=" + kPassword} << connection
            << kPassword;
        // An empty value still sets the variable, so the recorder prints nothing after "password:"
        // instead of "(unset)".
        QTest::newRow("empty password")
            << "bin/rovixpivraclassic" << connection + QStringList{"--password", ""} << connection << "";
        QTest::newRow("no password") << "bin/velkorstudio" << connection << connection << "(unset)";
        // The program found on the search path gets neither the connection arguments nor the
        // password.
        QTest::newRow("thonny gets nothing")
            << "path/thonny" << connection + QStringList{"--password", kPassword} << QStringList()
            << "(unset)";
        // Shell syntax, quotes and an empty argument must arrive unchanged and as separate
        // arguments; launchProcess also checks that no ROOT/pwned file was made.
        QTest::newRow("no shell reads the arguments")
            << "bin/velkorstudio" << QStringList{"--endpoint", "a b; touch ../pwned", "$(id)", "'\"", ""}
            << QStringList{"--endpoint", "a b; touch ../pwned", "$(id)", "'\"", ""} << "(unset)";
    }

    void launchProcess()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, args);
        QFETCH(QStringList, expectedArgs);
        QFETCH(QString, expectedPassword);
        LaunchTree tree;
        auto launcher = systemLauncherIn(tree);

        LogCapture log;
        QVERIFY(launcher->launch_process(tree.path(program), args));
        const Record record = tree.waitForRecord(QFileInfo(program).fileName());
        QCOMPARE(record.arguments, expectedArgs);
        QCOMPARE(record.password, expectedPassword);
        // A non-empty command line shows that the record really read /proc/$$/cmdline, so checking
        // it for the password means something.
        QVERIFY(!record.commandLine.isEmpty());
        QVERIFY(!record.commandLine.contains(kPassword));
        QVERIFY(!log.contains(kPassword));
        QVERIFY(!QFile::exists(tree.path("pwned")));
    }

    void launchProcessReportsFailure()
    {
        LaunchTree tree;
        // Three ways to fail: no file at all, a file without execute permission, and an executable
        // file that is neither a binary nor a #! script.
        tree.writeFile("bin/not-executable", "exit 0\n");
        tree.writeFile("bin/not-a-program", "just text\n");
        QFile::setPermissions(tree.path("bin/not-a-program"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        auto launcher = systemLauncherIn(tree);
        QVERIFY(!launcher->launch_process(tree.path("bin/missing")));
        QVERIFY(!launcher->launch_process(tree.path("bin/not-executable")));
        QVERIFY(!launcher->launch_process(tree.path("bin/not-a-program")));
    }

    void launchBundle_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariantMap>("args");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("expectedArgs");
        QTest::addColumn<QString>("expectedPassword");

        // QVariantMap orders its keys, so the arguments come endpoint before uuid whatever the
        // insertion order, and the password key becomes the environment variable instead of an
        // argument.
        const QVariantMap connection{{"uuid", kRobot}, {"password", kPassword}, {"endpoint", kEndpoint}};
        const QStringList inKeyOrder{"--endpoint", kEndpoint, "--uuid", kRobot};
        QTest::newRow("editor") << "RovixPivraClassic" << connection << "rovixpivraclassic" << inKeyOrder
                                << kPassword;
        QTest::newRow("text IDE") << "VelkorStudio" << connection << "velkorstudio" << inKeyOrder
                                  << kPassword;
        // Both spellings of the name reach path/thonny, which gets no arguments and no password.
        QTest::newRow("Thonny") << "Thonny" << connection << "thonny" << QStringList() << "(unset)";
        QTest::newRow("thonny as a program name")
            << "thonny" << connection << "thonny" << QStringList() << "(unset)";
        QTest::newRow("no arguments")
            << "RovixPivraClassic" << QVariantMap() << "rovixpivraclassic" << QStringList() << "(unset)";
        // Values containing & and = arrive whole, both as the --endpoint argument and as the
        // password.
        QTest::newRow("value with delimiters")
            << "VelkorStudio" << QVariantMap{{"endpoint", "tcp://h:1/?a=b&c=d"}, {"password", "p&w=x"}}
            << "velkorstudio" << QStringList{"--endpoint", "tcp://h:1/?a=b&c=d"} << "p&w=x";
    }

    void launchBundle()
    {
        QFETCH(QString, name);
        QFETCH(QVariantMap, args);
        QFETCH(QString, program);
        QFETCH(QStringList, expectedArgs);
        QFETCH(QString, expectedPassword);
        LaunchTree tree;
        auto launcher = systemLauncherIn(tree);

        LogCapture log;
        QVERIFY(launcher->launchOsXBundle(name, args));
        // The record file is named after the program column, the lower-case program that the
        // bundle name maps to.
        const Record record = tree.waitForRecord(program);
        QCOMPARE(record.arguments, expectedArgs);
        QCOMPARE(record.password, expectedPassword);
        QVERIFY(!record.commandLine.contains(kPassword));
        QVERIFY(!log.contains(kPassword));
    }

    void launchBundleMissing()
    {
        InstallTree tree;
        // PATH holds only the empty search folder and bin holds no programs, so no name can be
        // found.
        qputenv("PATH", tree.searchPath().toUtf8());
        auto launcher = systemLauncherIn(tree);
        QVERIFY(!launcher->launchOsXBundle("RovixPivraClassic", {{"uuid", kRobot}}));
        QVERIFY(!launcher->launchOsXBundle("Thonny", {}));
        QVERIFY(!launcher->launchOsXBundle("thonny", {}));
    }

    void installedApplications_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("withAll");
        QTest::addColumn<bool>("withNone");

        // withAll checks a LaunchTree and withNone an empty tree; LaunchTree has no blockly
        // folder, and the "Thonny" row shows the lookup is case-sensitive.
        QTest::newRow("editor") << "pivraClassic" << true << false;
        QTest::newRow("text IDE") << "studio" << true << false;
        QTest::newRow("Thonny") << "thonny" << true << false;
        QTest::newRow("Pivra 3") << "pivra3" << true << false;
        QTest::newRow("Scratch") << "scratch" << true << false;
        QTest::newRow("Blockly") << "blockly" << false << false;
        QTest::newRow("Thonny, wrong case") << "Thonny" << false << false;
        QTest::newRow("unknown") << "other" << false << false;
    }

    void installedApplications()
    {
        QFETCH(QString, name);
        QFETCH(bool, withAll);
        QFETCH(bool, withNone);
        {
            LaunchTree tree;
            QCOMPARE(systemLauncherIn(tree)->isApplicationInstalled(name), withAll);
        }
        InstallTree empty;
        // The empty tree's search folder replaces the PATH that LaunchTree set, so path/thonny
        // from the first check cannot be found.
        qputenv("PATH", empty.searchPath().toUtf8());
        QCOMPARE(systemLauncherIn(empty)->isApplicationInstalled(name), withNone);
    }

    void playground()
    {
        LaunchTree tree;
        auto launcher = systemLauncherIn(tree);
        QVERIFY(launcher->property("isPlaygroundAvailable").toBool());
        QVERIFY(launcher->launchPlayground());
        QCOMPARE(tree.waitForRecord("velkorplayground").arguments, QStringList());

        // With the program gone, availability and launching both report false, so availability is
        // decided on each call.
        QFile::remove(tree.path("bin/velkorplayground"));
        QVERIFY(!launcher->isPlaygroundAvailable());
        QVERIFY(!launcher->launchPlayground());
    }

    void resultsFollowTheLaunch()
    {
        LaunchTree tree;
        tovra::LauncherSetup setup;
        setup.programFolder = tree.bin();
        // The raw pointer stays usable after ownership moves into setup and then into the
        // Launcher, which outlives every use here.
        auto recording = std::make_unique<rovix::launching::RecordingProgramLauncher>();
        auto* programs = recording.get();
        setup.programs = std::move(recording);
        Launcher launcher(nullptr, std::move(setup));
        launcher.setUseLocalBrowser(true);
        const QUrl page = QUrl::fromLocalFile(tree.path("Resources/scratch/index.html"));

        // With both results false, every call must report failure even though the program and the
        // page exist.
        programs->startResult = false;
        programs->openResult = false;
        QVERIFY(!launcher.launch_process(tree.path("bin/velkorstudio")));
        QVERIFY(!launcher.launchOsXBundle("VelkorStudio", {}));
        QVERIFY(!launcher.launchOsXBundle("Thonny", {}));
        QVERIFY(!launcher.launchPlayground());
        QVERIFY(!launcher.openUrl(page));

        programs->startResult = true;
        programs->openResult = true;
        QVERIFY(launcher.launch_process(tree.path("bin/velkorstudio")));
        QVERIFY(launcher.launchOsXBundle("VelkorStudio", {}));
        QVERIFY(launcher.launchOsXBundle("Thonny", {}));
        QVERIFY(launcher.launchPlayground());
        QVERIFY(launcher.openUrl(page));
        // Starts are counted whether they succeeded or not: four start calls in each round give 8,
        // and one openUrl per round gives 2.
        QCOMPARE(programs->starts.size(), 8);
        QCOMPARE(programs->openedUrls.size(), 2);
    }

    void openOnlyWebApplications_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opened");

        // ROOT is replaced with the tree's root below; the query and fragment do not stop a page
        // inside an application folder from opening.
        QTest::newRow("page of a web application")
            << "ROOT/Resources/scratch/index.html?device=1#pass=x" << true;
        QTest::newRow("web application beside bin") << "ROOT/pivra3-rovix-suite/index.html" << true;
        QTest::newRow("http") << "http://127.0.0.1:8080/app/index.html" << true;
        QTest::newRow("https") << "https://localhost/app/" << true;
        QTest::newRow("file elsewhere") << "ROOT/Resources/secret.html" << false;
        // Refused although it starts inside scratch, because .. leads out of the application
        // folder.
        QTest::newRow("way out of the folder") << "ROOT/Resources/scratch/../secret.html" << false;
        // Shares only the text prefix scratch with an application folder.
        QTest::newRow("folder with a longer name") << "ROOT/Resources/scratch-other/index.html" << false;
        QTest::newRow("missing page") << "ROOT/Resources/scratch/missing.html" << false;
        QTest::newRow("system file") << "/etc/hostname" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("other scheme") << "ftp://127.0.0.1/file" << false;
        QTest::newRow("http without host") << "http:index.html" << false;
    }

    void openOnlyWebApplications()
    {
        QFETCH(QString, url);
        QFETCH(bool, opened);
        LaunchTree tree;
        tovra::LauncherSetup setup;
        setup.programFolder = tree.bin();
        auto recording = std::make_unique<rovix::launching::RecordingProgramLauncher>();
        auto* programs = recording.get();
        setup.programs = std::move(recording);
        Launcher launcher(nullptr, std::move(setup));
        launcher.setUseLocalBrowser(true);

        const QUrl target = url.startsWith("ROOT/") || url.startsWith('/')
                                ? QUrl("file://" + QString(url).replace("ROOT", tree.root()))
                                : QUrl(url);
        QCOMPARE(launcher.openUrl(target), opened);
        // A refused address never reaches the program launcher, and an accepted one reaches it
        // exactly once.
        QCOMPARE(programs->openedUrls.size(), opened ? 1 : 0);
    }

    void systemBrowserThroughRedirectPage()
    {
        LaunchTree tree;
        auto launcher = systemLauncherIn(tree);
        launcher->setUseLocalBrowser(true);
        QUrl target = QUrl::fromLocalFile(tree.path("Resources/scratch/index.html"));
        // The password travels in the query; the checks below require it in the page's content but
        // not in xdg-open's arguments, its command line or the log.
        target.setQuery("device=" + kRobot + "&ws=ws://127.0.0.1:8597&pass=" + kPassword);
        // DecodedMode takes the quotes, angle brackets and & literally, so the page must escape
        // them itself.
        target.setFragment("x'\"><script>alert(1)</script>&amp;", QUrl::DecodedMode);

        LogCapture log;
        QVERIFY(launcher->openUrl(target));
        const Record record = tree.waitForRecord("xdg-open");
        // xdg-open gets one argument, the URL of the generated page, not the target address.
        QCOMPARE(record.arguments.size(), 1);
        const QString page = QUrl(record.arguments.constFirst()).toLocalFile();
        QVERIFY2(page.endsWith(".html"), qPrintable(page));
        // Modes 600 and 700 leave the page and its folder to their owner alone.
        QCOMPARE(record.other, (QStringList{"mode:600", "folder:700"}));
        QVERIFY(!record.commandLine.contains(kPassword));
        QVERIFY(!log.contains(kPassword));
        QVERIFY(log.contains(tree.path("Resources/scratch/index.html")));

        QFile copy(tree.path("page.copy"));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        const QString content = QString::fromUtf8(copy.readAll());
        // Braces in the query are percent-encoded in the written URL, so { becomes %7B and }
        // becomes %7D.
        const QString robot = QString(kRobot).replace("{", "%7B").replace("}", "%7D");
        // In the page each & becomes &amp;, so the fragment's literal &amp; turns into &amp;amp;,
        // while its quotes and angle brackets appear percent-encoded (' as %27, " as %22, < as
        // %3C, > as %3E).
        const QString expectedUrl = "file://" + tree.path("Resources/scratch/index.html") +
                                    "?device=" + robot + "&amp;ws=ws://127.0.0.1:8597&amp;pass=" + kPassword +
                                    "#x%27%22%3E%3Cscript%3Ealert(1)%3C/script%3E&amp;amp;";
        // A meta refresh with delay 0 sends the browser straight to the target address.
        QCOMPARE(content, "\n<html><head>\n  <meta http-equiv=\"refresh\" content=\"0;URL='" + expectedUrl +
                              "\" />\n</head></html>");

        // Gone after its lifetime; the folder stays for the next page.
        QVERIFY(QFile::exists(page));
        // Waits the pages' lifetime plus 5 s of margin for the page to disappear.
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(page), int(tovra::RedirectPages::kLifetime.count()) + 5000);
        QVERIFY(QFileInfo(page).dir().exists());
    }

    void redirectPagesGoWithTheLauncher()
    {
        LaunchTree tree;
        auto launcher = systemLauncherIn(tree);
        launcher->setUseLocalBrowser(true);
        QVERIFY(launcher->openUrl(QUrl::fromLocalFile(tree.path("Resources/scratch/index.html"))));
        const QString page = QUrl(tree.waitForRecord("xdg-open").arguments.value(0)).toLocalFile();
        QVERIFY(QFile::exists(page));
        // Destroying the launcher removes a page that is still within its lifetime, and its folder
        // too, unlike the timed removal above.
        launcher.reset();
        QVERIFY(!QFile::exists(page));
        QVERIFY(!QFileInfo(page).dir().exists());
    }

    void systemBrowserMissing()
    {
        LaunchTree tree;
        QFile::remove(tree.path("path/xdg-open"));
        // With xdg-open removed and PATH limited to the search folder, no system browser can be
        // run.
        qputenv("PATH", tree.searchPath().toUtf8());
        auto launcher = systemLauncherIn(tree);
        launcher->setUseLocalBrowser(true);
        QVERIFY(!launcher->openUrl(QUrl::fromLocalFile(tree.path("Resources/scratch/index.html"))));
    }

    void webViewWindowPerCall()
    {
        LaunchTree tree;
        // setUseLocalBrowser is not called here, and openUrl shows the page in a window of its own
        // inside this process.
        auto launcher = systemLauncherIn(tree);
        QUrl target = QUrl::fromLocalFile(tree.path("Resources/scratch/index.html"));
        target.setFragment("pass=" + kPassword);

        // The page's Qt.quit() must not end the launcher's event loop.
        QEventLoop loop;
        bool first = false;
        bool second = false;
        // Both calls run inside the loop, so the pages load while it is running.
        QTimer::singleShot(0, &loop, [&] {
            first = launcher->openUrl(target);
            second = launcher->openUrl(target);
        });
        QTimer::singleShot(300, &loop, [&loop] { loop.exit(5); });
        // Only the 300 ms timer exits with 5; an application quit would also end this nested loop,
        // but with another code.
        QCOMPARE(loop.exec(), 5);
        QVERIFY(first);
        QVERIFY(second);

        const auto engines = launcher->findChildren<QQmlApplicationEngine*>();
        // Each call makes its own QQmlApplicationEngine as a child of the launcher, each with one
        // window whose url is the whole target, fragment included.
        QCOMPARE(engines.size(), 2);
        for (QQmlApplicationEngine* engine : engines) {
            QCOMPARE(engine->rootObjects().size(), 1);
            QObject* window = engine->rootObjects().constFirst();
            QCOMPARE(window->property("url").toUrl(), target);
            QVERIFY(window->property("hasUtils").toBool());
        }
    }
};

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // Registers the webview resources, which hold the web-view document that webViewWindowPerCall
    // needs.
    Q_INIT_RESOURCE(webview);
    LauncherLaunchTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "LauncherLaunchTest.moc"
