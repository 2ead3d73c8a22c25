// Where the utilities object finds programs, web applications and
// locale-dependent files, and the save dialog of downloads.

#include "FileDialogUser.h"
#include "InstallTree.h"
#include "Launcher.h"
#include "LogCapture.h"
#include "RecordingProgramLauncher.h"
#include "Translations.h"
#include "UiLanguage.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using tovra::Launcher;

namespace {

std::unique_ptr<Launcher> launcherIn(const InstallTree& tree)
{
    tovra::LauncherSetup setup;
    setup.programFolder = tree.bin();
    // Starts go to a RecordingProgramLauncher, so no test here runs a real program.
    setup.programs = std::make_unique<rovix::launching::RecordingProgramLauncher>();
    return std::make_unique<Launcher>(nullptr, std::move(setup));
}

// What the save dialog showed, and how the test answered it.
struct DialogSeen
{
    QString title;
    QStringList filters;
    QString defaultSuffix;
    QString proposedName;
};

// Answers the next modal file dialog: accepts it with `answer`, or cancels
// it when `answer` is empty.
void answerNextDialog(DialogSeen* seen, const QString& answer)
{
    // getDownloadPath blocks in the dialog's modal loop, so a parentless timer checks every 20 ms
    // until a QFileDialog is the active modal widget, then answers it; seen must outlive that
    // answer.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, seen, answer] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Deleted on the first timeout that finds a dialog, so a later dialog in the same test
        // gets no answer.
        poll->deleteLater();
        seen->title = dialog->windowTitle();
        seen->filters = dialog->nameFilters();
        seen->defaultSuffix = dialog->defaultSuffix();
        // The dialog must be Qt's widget dialog, whose name field carries this object name.
        auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // Read before any answer is typed, so this is the name the dialog proposed.
        seen->proposedName = nameEdit->text();
        if (answer.isEmpty()) {
            dialog->reject();
        } else {
            // Typed, as a user would: the dialog's folder list loads later.
            nameEdit->setText(answer);
            static_cast<QDialog*>(dialog)->accept();
        }
    });
    poll->start(20);
}

} // namespace

class LauncherLookupTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_config;
    QByteArray m_path;

private slots:
    void initTestCase()
    {
        // User-scope settings go to the temporary folder, away from the real user settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
        m_path = qgetenv("PATH");
    }

    void cleanup()
    {
        qputenv("PATH", m_path);
        // uiLanguageFollowsTheLocale changes the default locale, so it goes back to C after each
        // test.
        QLocale::setDefault(QLocale::c());
    }

    void searchProgram_data()
    {
        QTest::addColumn<QStringList>("executables");
        QTest::addColumn<QStringList>("plainFiles");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");

        // bin/tool wins over path/tool because the launcher's own folder is searched before the
        // search path.
        QTest::newRow("own folder before the search path")
            << QStringList{"bin/tool", "path/tool"} << QStringList() << "tool"
            << "bin/tool";
        QTest::newRow("search path") << QStringList{"path/tool"} << QStringList() << "tool"
                                     << "path/tool";
        // A relative name is taken from bin: ../Helpers/rovix-device-manager resolves to
        // ROOT/Helpers/rovix-device-manager.
        QTest::newRow("relative path from the own folder")
            << QStringList{"Helpers/rovix-device-manager"} << QStringList()
            << "../Helpers/rovix-device-manager"
            << "Helpers/rovix-device-manager";
        // A plain file without execute permission does not count as a program.
        QTest::newRow("not executable") << QStringList() << QStringList{"bin/tool"} << "tool"
                                        << "";
        QTest::newRow("a folder of that name") << QStringList() << QStringList() << "bin"
                                               << "";
        QTest::newRow("nowhere") << QStringList() << QStringList() << "tool"
                                 << "";
    }

    void searchProgram()
    {
        QFETCH(QStringList, executables);
        QFETCH(QStringList, plainFiles);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        InstallTree tree;
        for (const QString& file : executables)
            tree.writeScript(file, "exit 0\n");
        for (const QString& file : plainFiles)
            tree.writeFile(file, "exit 0\n");
        // PATH holds only the tree's search folder, so programs of the same name elsewhere cannot
        // be found.
        qputenv("PATH", tree.searchPath().toUtf8());
        auto launcher = launcherIn(tree);

        LogCapture log;
        const QString found = launcher->search_program(name);
        // Results are compared as absolute tree paths; an empty expected value means an empty
        // QString.
        QCOMPARE(found, expected.isEmpty() ? QString() : tree.path(expected));
        QCOMPARE(log.texts().constFirst(), "Searching for " + name);
        if (!expected.isEmpty())
            QCOMPARE(log.texts().constLast(), name + " found: " + found);
        if (expected.isEmpty()) {
            // A failed search logs its fallback to standard locations before giving up, three
            // lines in all.
            QCOMPARE(log.texts(),
                     (QStringList{"Searching for " + name, "Not found, search in standard locations",
                                  name + " not found"}));
        }
    }

    void webappBaseUrl_data()
    {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("logLine");

        // pivra3-rovix-suite beside bin wins over the copy in Resources.
        QTest::newRow("beside bin before Resources")
            << QStringList{"pivra3-rovix-suite", "Resources/pivra3-rovix-suite"} << "pivra3"
            << "pivra3-rovix-suite"
            << "Web app pivra3 found in: ";
        QTest::newRow("Resources") << QStringList{"Resources/scratch"} << "scratch"
                                   << "Resources/scratch"
                                   << "Web app scratch found in: ";
        // The id blockly maps to the folder rovix_blockly.
        QTest::newRow("blockly") << QStringList{"Resources/rovix_blockly"} << "blockly"
                                 << "Resources/rovix_blockly"
                                 << "Web app blockly found in: ";
        // Ids are case-sensitive: Blockly finds nothing and logs no Web app line at all.
        QTest::newRow("wrong case") << QStringList{"Resources/rovix_blockly"} << "Blockly"
                                    << ""
                                    << "";
        QTest::newRow("folder missing") << QStringList{"Resources/scratch"} << "blockly"
                                        << ""
                                        << "Web app blockly not found!";
        // A folder that exists but whose id is no web application gives no URL and no log line.
        QTest::newRow("not a web application") << QStringList{"Resources/studio"} << "studio"
                                               << ""
                                               << "";
    }

    void webappBaseUrl()
    {
        QFETCH(QStringList, folders);
        QFETCH(QString, id);
        QFETCH(QString, expected);
        QFETCH(QString, logLine);
        InstallTree tree;
        for (const QString& folder : folders)
            tree.makeFolder(folder);
        auto launcher = launcherIn(tree);

        LogCapture log;
        const QUrl url = launcher->webapp_base_url(id);
        if (expected.isEmpty()) {
            // A failed lookup returns an invalid QUrl, not an empty file URL.
            QVERIFY(!url.isValid());
        } else {
            QCOMPARE(url, QUrl::fromLocalFile(tree.path(expected)));
            // The URL has no trailing slash, so appending /index.html gives exactly one separator.
            QCOMPARE(url.toString() + "/index.html", "file://" + tree.path(expected) + "/index.html");
        }
        if (logLine.isEmpty())
            QVERIFY(!log.contains("Web app"));
        else
            QVERIFY2(log.texts().constFirst().startsWith(logLine), qPrintable(log.texts().join('\n')));
    }

    void uiLanguage_data()
    {
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<QString>("localeName");
        QTest::addColumn<QString>("shortForm");
        QTest::addColumn<QString>("code");

        // Chinese keeps its region in the short form (zh-CN, zh-TW) and a bare zh counts as zh-CN,
        // while other languages drop it (fr-CH gives fr); the code is the short form in lower
        // case.
        QTest::newRow("zh-CN") << QStringList{"zh-CN"} << "zh_CN"
                               << "zh-CN"
                               << "zh-cn";
        QTest::newRow("zh-Hans-CN") << QStringList{"zh-Hans-CN", "zh-CN"} << "zh_CN"
                                    << "zh-CN"
                                    << "zh-cn";
        QTest::newRow("zh") << QStringList{"zh"} << "zh_CN"
                            << "zh-CN"
                            << "zh-cn";
        QTest::newRow("zh-Hant-TW") << QStringList{"zh-Hant-TW"} << "zh_TW"
                                    << "zh-TW"
                                    << "zh-tw";
        QTest::newRow("fr-CH") << QStringList{"fr-CH", "fr"} << "fr_CH"
                               << "fr"
                               << "fr";
        QTest::newRow("empty list, de_CH") << QStringList() << "de_CH"
                                           << "de"
                                           << "de";
        // Only the first entry of the list counts, and the locale name counts only when the list
        // is empty.
        QTest::newRow("first entry counts") << QStringList{"en-US", "fr"} << "fr_FR"
                                            << "en"
                                            << "en";
    }

    void uiLanguage()
    {
        QFETCH(QStringList, uiLanguages);
        QFETCH(QString, localeName);
        QFETCH(QString, shortForm);
        QFETCH(QString, code);
        const QString raw = tovra::ui_language_from(uiLanguages, localeName);
        QCOMPARE(raw, uiLanguages.isEmpty() ? localeName : uiLanguages.constFirst());
        QCOMPARE(tovra::language_short_form(raw), shortForm);
        QCOMPARE(tovra::ui_language_code(raw), code);
    }

    void uiLanguageFollowsTheLocale()
    {
        InstallTree tree;
        auto launcher = launcherIn(tree);
        // fr_CH gives the UI language fr, yet the chosen page is the region page desc.fr-CH.html,
        // since locale files try the full form first.
        QLocale::setDefault(QLocale(QStringLiteral("fr_CH")));
        QCOMPARE(launcher->property("uiLanguage").toString(), QStringLiteral("fr"));
        QCOMPARE(launcher->filenameForLocale("qrc:/apps/scratch/desc.%1.html"),
                 "qrc:/apps/scratch/desc.fr-CH.html");
        QLocale::setDefault(QLocale(QStringLiteral("zh_CN")));
        // The code is lower case, zh-cn, while the file name keeps zh-CN.
        QCOMPARE(launcher->property("uiLanguage").toString(), QStringLiteral("zh-cn"));
        QCOMPARE(launcher->filenameForLocale("qrc:/apps/scratch/desc.%1.html"),
                 "qrc:/apps/scratch/desc.zh-CN.html");
    }

    void filenameForLocale_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");

        const QString scratch = "qrc:/apps/scratch/desc.%1.html";
        // locale_file tries the full language, then the bare language, then en; if none exists,
        // the pattern comes back with %1 still in it.
        QTest::newRow("full language") << scratch << "zh-CN"
                                       << "qrc:/apps/scratch/desc.zh-CN.html";
        QTest::newRow("zh-Hans-CN gets the Chinese page") << scratch << "zh-Hans-CN"
                                                          << "qrc:/apps/scratch/desc.zh-CN.html";
        QTest::newRow("region page first") << scratch << "fr-CH"
                                           << "qrc:/apps/scratch/desc.fr-CH.html";
        QTest::newRow("then the language") << scratch << "de-CH"
                                           << "qrc:/apps/scratch/desc.de.html";
        // An underscore form such as de_AT is read like de-AT and falls back to the de page.
        QTest::newRow("locale name") << scratch << "de_AT"
                                     << "qrc:/apps/scratch/desc.de.html";
        QTest::newRow("English otherwise") << scratch << "ja-JP"
                                           << "qrc:/apps/scratch/desc.en.html";
        QTest::newRow("no English page") << "qrc:/apps/noenglish/desc.%1.html"
                                         << "ja-JP"
                                         << "qrc:/apps/noenglish/desc.%1.html";
        // A resource path without qrc: is resolved the same way.
        QTest::newRow("resource path") << ":/apps/scratch/desc.%1.html"
                                       << "de"
                                       << ":/apps/scratch/desc.de.html";
    }

    void filenameForLocale()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, language);
        QFETCH(QString, expected);
        QCOMPARE(tovra::locale_file(pattern, language), expected);
    }

    // Help pages of the install tree are file addresses; a language without
    // its page gets the English one, in a folder with a space too.
    void filenameForLocaleOfInstalledPages()
    {
        InstallTree tree;
        tree.writeFile("share/doc/rovix suite/pivra.en.html", "<p>en</p>");
        tree.writeFile("share/doc/rovix suite/pivra.de.html", "<p>de</p>");
        // QUrl::fromLocalFile turns the space into %20 in the string form, and pages are still
        // found through it.
        const QString base = QUrl::fromLocalFile(tree.path("share/doc/rovix suite")).toString();
        const QString pattern = base + "/pivra.%1.html";
        QCOMPARE(tovra::locale_file(pattern, "de-CH"), base + "/pivra.de.html");
        QCOMPARE(tovra::locale_file(pattern, "fr"), base + "/pivra.en.html");
        // No studio page exists in any language, so the pattern comes back unchanged.
        QCOMPARE(tovra::locale_file(base + "/studio.%1.html", "fr"), base + "/studio.%1.html");
    }

    void readFileContent()
    {
        InstallTree tree;
        // The length 12 is given because the data holds a NUL: "line\n" is 5 bytes, then \0 and
        // "binary" make 12; without it the byte array would end at the NUL.
        tree.writeFile("notes.txt", QByteArray("line\n\0binary", 12));
        auto launcher = launcherIn(tree);
        // qrc: addresses are read from the lookup resources and plain paths from disk; a missing
        // one of either kind gives an empty QByteArray.
        QCOMPARE(launcher->readFileContent("qrc:/apps/scratch/desc.en.html"),
                 QByteArray("<p>scratch en</p>\n"));
        QCOMPARE(launcher->readFileContent(tree.path("notes.txt")), QByteArray("line\n\0binary", 12));
        QCOMPARE(launcher->readFileContent("qrc:/apps/scratch/desc.xx.html"), QByteArray());
        QCOMPARE(launcher->readFileContent(tree.path("missing.txt")), QByteArray());
    }

    // This program holds no web-view document: the window cannot be made,
    // and the caller hears it.
    void webViewThatCannotLoadReportsFailure()
    {
        InstallTree tree;
        tree.writeFile("Resources/scratch/index.html", "<html></html>");
        auto launcher = launcherIn(tree);
        QVERIFY(!launcher->openUrl(QUrl::fromLocalFile(tree.path("Resources/scratch/index.html"))));
        // A failed window leaves no QML engine behind as a child of the launcher.
        QVERIFY(launcher->findChildren<QQmlApplicationEngine*>().isEmpty());
    }

    void downloadDialog_data()
    {
        QTest::addColumn<QUrl>("download");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("proposed");

        // The title is "Save " plus the file name, the one filter and the default suffix come from
        // the name's extension, and the proposed name is the file name itself.
        QTest::newRow("project") << QUrl::fromLocalFile("/home/pupil/Downloads/report.sb3")
                                 << "Save report.sb3"
                                 << "sb3 (*.sb3)"
                                 << "sb3"
                                 << "report.sb3";
        // Without a dot the filter becomes (*.) and the default suffix is empty.
        QTest::newRow("no dot") << QUrl("README") << "Save README"
                                << "(*.)"
                                << ""
                                << "README";
        // %2F decodes to slashes inside the last segment, yet only passwd.txt is shown and
        // proposed.
        QTest::newRow("encoded path") << QUrl("file:///tmp/..%2F..%2Fetc%2Fpasswd.txt") << "Save passwd.txt"
                                      << "txt (*.txt)"
                                      << "txt"
                                      << "passwd.txt";
        // The newline (%0A) and the tab (%09) are dropped from the name, leaving abc.sb3.
        QTest::newRow("control characters") << QUrl("file:///tmp/a%0Ab%09c.sb3") << "Save abc.sb3"
                                            << "sb3 (*.sb3)"
                                            << "sb3"
                                            << "abc.sb3";
        // A name that decodes to only parent-folder steps leaves nothing: the title is "Save " and
        // the proposed name is empty.
        QTest::newRow("parent folder") << QUrl("file:///tmp/a/..%2F..") << "Save "
                                       << "(*.)"
                                       << ""
                                       << "";
    }

    void downloadDialog()
    {
        QFETCH(QUrl, download);
        QFETCH(QString, title);
        QFETCH(QString, filter);
        QFETCH(QString, suffix);
        QFETCH(QString, proposed);
        InstallTree tree;
        auto launcher = launcherIn(tree);

        DialogSeen seen;
        // Typed into the name field and returned as is by getDownloadPath.
        const QString answer = tree.path("saved.file");
        answerNextDialog(&seen, answer);
        QCOMPARE(launcher->getDownloadPath(download), answer);
        QCOMPARE(seen.title, title);
        QCOMPARE(seen.filters, QStringList{filter});
        QCOMPARE(seen.defaultSuffix, suffix);
        QCOMPARE(seen.proposedName, proposed);
    }

    void downloadDialogCancelled()
    {
        InstallTree tree;
        auto launcher = launcherIn(tree);
        DialogSeen seen;
        // An empty answer rejects the dialog, and getDownloadPath then gives an empty QString.
        answerNextDialog(&seen, QString());
        QCOMPARE(launcher->getDownloadPath(QUrl::fromLocalFile("/tmp/report.sb3")), QString());
        QCOMPARE(seen.title, QStringLiteral("Save report.sb3"));
    }

    // The dialog's questions and the file-system model's refusal of a name
    // (a box of its own, without a parent) quote names as text.
    void downloadDialogShowsNamesAsText_data()
    {
        QTest::addColumn<bool>("renaming");
        QTest::addColumn<QString>("name");
        // Replacing: the dialog asks before overwriting the existing file, and the markup in its
        // name must show as text.
        QTest::newRow("replacing a file") << false << "<u>under <font color=blue size=7>line.sb3";
        // Renaming: the file-system model refuses the long new name in a box of its own, then the
        // dialog is cancelled, so nothing is chosen.
        QTest::newRow("a rename that fails") << true << "report.sb3";
    }

    void downloadDialogShowsNamesAsText()
    {
        using namespace rovix::test;
        QFETCH(bool, renaming);
        QFETCH(QString, name);
        InstallTree tree;
        auto launcher = launcherIn(tree);
        // The file exists before the dialog opens, so accepting it raises the replace question.
        tree.writeFile(name, "old");
        // Longer than any file system takes a name, whoever the user is.
        const QString newName = "<font color=red size=7>BIG RED " + QString(300, 'x') + ".sb3";

        ShownMessage shown;
        // Renaming shows the tree root, renames the file to the long name, answers the refusal
        // with Ok and cancels; replacing accepts the existing file and answers Yes.
        const QList<FileDialogUser::Step> steps =
            renaming ? QList<FileDialogUser::Step>{showFolder(tree.root()), renameFile(name, newName),
                                                   answer(QMessageBox::Ok, &shown), cancel()}
                     : QList<FileDialogUser::Step>{accept(tree.path(name)), answer(QMessageBox::Yes, &shown)};
        FileDialogUser user(steps);
        // The download's file name is the name of the file written above, so the dialog proposes
        // an existing file.
        const QString chosen = launcher->getDownloadPath(QUrl::fromLocalFile("/tmp/" + name));

        QVERIFY(user.done());
        // Cancelling after the refused rename gives an empty result; accepting returns the
        // existing file's path.
        QCOMPARE(chosen, renaming ? QString() : tree.path(name));
        QVERIFY(shown.visible);
        // The box was shown and is closed again once the dialog returns.
        QVERIFY(!shown.box || !shown.box->isVisible());
        // The text was drawn as plain text, so the markup in the names stays visible as
        // characters.
        QCOMPARE(shown.drawnFormat, Qt::PlainText);
        QCOMPARE(shown.drawnText, renaming ? "The name \"" + newName +
                                                 "\" cannot be used.\nTry using another name, with fewer "
                                                 "characters or no punctuation marks."
                                           : name + " already exists.\nDo you want to replace it?");
    }
};

int main(int argc, char** argv)
{
    // File dialogs and message boxes are widgets, so a QApplication is needed.
    QApplication app(argc, argv);
    // The lookup resources hold the qrc:/apps pages that the locale tests read.
    Q_INIT_RESOURCE(lookup);
    // As the launcher starts; nothing more is set up for its dialog.
    tovra::installLauncherCatalogues();
    LauncherLookupTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "LauncherLookupTest.moc"
