// The editor's file dialogs (its scripts' and the export of the program as
// an image) as Qt draws them, set up as the editor starts, in the language
// the test is run in: the messages they show of their own quote file names
// as text, and they still ask and answer as before.

#include "EditorDialogs.h"
#include "EditorTranslations.h"
#include "FileDialogUser.h"
#include "RecordingHost.h"
#include "RovixVisualProgramming.h"

#include <QFile>
#include <QImageReader>
#include <QLibraryInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

int qInitResources_velkorstudio();

using Velkor::EditorDialogs;

using namespace rovix::test;
using User = rovix::test::FileDialogUser;
using Shown = rovix::test::ShownMessage;

namespace {

// Qt's texts of its file dialogs, as Qt's catalogues give them.
struct QtTexts
{
    QString replace;
    QString notFound;
    QString remove;
    QString nameRefused;
};

QtTexts qtTextsFor(const QString& language)
{
    if (language == QLatin1String("de"))
        return {
            "Die Datei %1 existiert bereits.\nSoll sie überschrieben werden?",
            "%1\nDie Datei konnte nicht gefunden werden.\nStellen Sie sicher, dass der Dateiname richtig "
            "ist.",
            "Sind Sie sicher, dass Sie '%1' löschen möchten?",
            "Der Name \"%1\" kann nicht verwendet werden.\nVersuchen Sie, die Satzzeichen zu entfernen oder "
            "einen kürzeren Namen zu verwenden."};
    if (language == QLatin1String("en"))
        return {"%1 already exists.\nDo you want to replace it?",
                "%1\nFile not found.\nPlease verify the correct file name was given.",
                "Are you sure you want to delete '%1'?",
                "The name \"%1\" cannot be used.\nTry using another name, with fewer characters or no "
                "punctuation marks."};
    return {};
}

} // namespace

class FileDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void replacingAFileIsAskedInPlainText_data();
    void replacingAFileIsAskedInPlainText();
    void aMissingFileIsNamedInPlainText();
    void deletingAFileIsAskedInPlainText();
    void aFailedRenameNamesTheNameInPlainText_data();
    void aFailedRenameNamesTheNameInPlainText();
    void theExportDialogShowsNamesInPlainText_data();
    void theExportDialogShowsNamesInPlainText();

private:
    QtTexts texts;
    QTemporaryDir settings;
};

void FileDialogsTest::initTestCase()
{
    // The locale comes from the environment, as it does for the program.
    const QString language = qEnvironmentVariable("ROVIX_TEST_LANGUAGE");
    QCOMPARE(QLocale().name().left(2), language);
    texts = qtTextsFor(language);
    QVERIFY2(!texts.replace.isEmpty(), qPrintable("no expectations for '" + language + "'"));
    if (language != QLatin1String("en")) {
        // Qt's own catalogue comes from a separate package.
        const QString qtCatalogue =
            QLibraryInfo::location(QLibraryInfo::TranslationsPath) + "/qtbase_" + language + ".qm";
        QVERIFY2(QFile::exists(qtCatalogue), qPrintable(qtCatalogue + " is not installed"));
    }

    // The export stores the name it wrote; the dialogs their state.
    QVERIFY(settings.isValid());
    QStandardPaths::setTestModeEnabled(true);
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, settings.path());

    // As the editor starts; nothing more is set up for the dialogs.
    qInitResources_velkorstudio();
    Velkor::installEditorCatalogues(*QCoreApplication::instance());
}

void FileDialogsTest::replacingAFileIsAskedInPlainText_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("chosen");
    QTest::newRow("replace it") << int(QMessageBox::Yes) << true;
    // No leaves the dialog open for another name; the user then cancels.
    QTest::newRow("keep it") << int(QMessageBox::No) << false;
}

void FileDialogsTest::replacingAFileIsAskedInPlainText()
{
    QFETCH(int, button);
    QFETCH(bool, chosen);

    QTemporaryDir dir;
    const QString name = "<u>under <font color=blue size=7>line.kesh";
    const QString path = dir.filePath(name);
    QFile existing(path);
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();

    Shown question;
    QList<User::Step> steps{accept(), answer(QMessageBox::StandardButton(button), &question)};
    if (!chosen)
        steps << cancel();
    User user(steps);
    const QString answer = EditorDialogs::askSavePath(path);

    QVERIFY(user.done());
    QCOMPARE(answer, chosen ? path : QString());
    QCOMPARE(question.text, texts.replace.arg(name));
    QCOMPARE(question.format, Qt::PlainText);
}

void FileDialogsTest::aMissingFileIsNamedInPlainText()
{
    QTemporaryDir dir;
    const QString name = "<font color=red size=7>BIG RED missing.kesh";

    Shown notFound;
    User user({accept(name), answer(QMessageBox::Ok, &notFound), cancel()});
    const QString answer = EditorDialogs::askOpenPath(dir.path());

    QVERIFY(user.done());
    QCOMPARE(answer, QString());
    QCOMPARE(notFound.text, texts.notFound.arg(name));
    QCOMPARE(notFound.format, Qt::PlainText);
}

void FileDialogsTest::deletingAFileIsAskedInPlainText()
{
    QTemporaryDir dir;
    const QString name = "<b>bold <font size=7>big.kesh";
    QFile existing(dir.filePath(name));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();

    Shown question;
    User user({deleteFile(name), answer(QMessageBox::No, &question), cancel()});
    EditorDialogs::askOpenPath(dir.path());

    QVERIFY(user.done());
    QCOMPARE(question.text, texts.remove.arg(name));
    QCOMPARE(question.format, Qt::PlainText);
    QVERIFY(existing.exists());
}

void FileDialogsTest::aFailedRenameNamesTheNameInPlainText_data()
{
    QTest::addColumn<bool>("saving");
    QTest::newRow("open dialog") << false;
    QTest::newRow("save dialog") << true;
}

// The file-system model says so in a box of its own, without a parent.
void FileDialogsTest::aFailedRenameNamesTheNameInPlainText()
{
    QFETCH(bool, saving);

    QTemporaryDir dir;
    const QString name = "plain.kesh";
    QFile existing(dir.filePath(name));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    // Longer than any file system takes a name, whoever the user is.
    const QString newName = "<font color=red size=7>BIG RED " + QString(300, 'x') + ".kesh";

    Shown failure;
    User user({renameFile(name, newName), answer(QMessageBox::Ok, &failure), cancel()});
    const QString answer =
        saving ? EditorDialogs::askSavePath(dir.path()) : EditorDialogs::askOpenPath(dir.path());

    QVERIFY(user.done());
    QCOMPARE(answer, QString());
    QVERIFY(failure.visible);
    QVERIFY(!failure.box || !failure.box->isVisible());
    // Qt's own emphasis is dropped with the rest of the markup.
    QCOMPARE(failure.drawnFormat, Qt::PlainText);
    QCOMPARE(failure.drawnText, texts.nameRefused.arg(newName));
    QVERIFY(existing.exists());
}

void FileDialogsTest::theExportDialogShowsNamesInPlainText_data()
{
    QTest::addColumn<bool>("renaming");
    QTest::newRow("replacing an image") << false;
    // The file-system model says so in a box of its own, without a parent.
    QTest::newRow("a rename that fails") << true;
}

void FileDialogsTest::theExportDialogShowsNamesInPlainText()
{
    QFETCH(bool, renaming);

    QTemporaryDir dir;
    const QString name = "<font color=red size=7>BIG RED.png";
    const QString path = dir.filePath(name);
    QFile existing(path);
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    // Longer than any file system takes a name, whoever the user is.
    const QString newName = "<font color=red size=7>BIG RED " + QString(300, 'x') + ".png";

    Velkor::RovixPivra::Test::RecordingHost host;
    Velkor::RovixPivra::RovixVisualProgramming widget(&host);
    Shown shown;
    User user(renaming ? QList<User::Step>{showFolder(dir.path()), renameFile(name, newName),
                                           answer(QMessageBox::Ok, &shown), cancel()}
                       : QList<User::Step>{accept(path), answer(QMessageBox::Yes, &shown)});
    widget.saveSnapshot();

    QVERIFY(user.done());
    QVERIFY(shown.visible);
    QVERIFY(!shown.box || !shown.box->isVisible());
    QCOMPARE(shown.drawnFormat, Qt::PlainText);
    QCOMPARE(shown.drawnText, renaming ? texts.nameRefused.arg(newName) : texts.replace.arg(name));
    // Replaced by the picture once the user said so; kept otherwise.
    QCOMPARE(QImageReader(path).canRead(), !renaming);
}

QTEST_MAIN(FileDialogsTest)

#include "FileDialogsTest.moc"
