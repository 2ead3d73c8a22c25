// The script-file dialogs as Qt draws them: the messages they show of their
// own quote file names as text, and they still ask and answer as before.

#include "EditorDialogs.h"
#include "FileDialogUser.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Velkor::EditorDialogs;

using namespace rovix::test;
using User = rovix::test::FileDialogUser;
using Shown = rovix::test::ShownMessage;

class FileDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void replacingAFileIsAskedInPlainText_data();
    void replacingAFileIsAskedInPlainText();
    void aMissingFileIsNamedInPlainText();
    void deletingAFileIsAskedInPlainText();
    void aFailedRenameNamesTheNameInPlainText_data();
    void aFailedRenameNamesTheNameInPlainText();
};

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
    QCOMPARE(question.text, name + " already exists.\nDo you want to replace it?");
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
    QCOMPARE(notFound.text, name + "\nFile not found.\nPlease verify the correct file name was given.");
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
    QCOMPARE(question.text, "Are you sure you want to delete '" + name + "'?");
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
    QCOMPARE(failure.drawnText, "The name \"" + newName +
                                    "\" cannot be used.\nTry using another name, with fewer characters or no "
                                    "punctuation marks.");
    QVERIFY(existing.exists());
}

QTEST_MAIN(FileDialogsTest)

#include "FileDialogsTest.moc"
