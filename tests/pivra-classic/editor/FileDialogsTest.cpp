// The script-file dialogs as Qt draws them: the messages they show of their
// own quote file names as text, and they still ask and answer as before.

#include "EditorDialogs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

using Velkor::EditorDialogs;

namespace {

// Plays the user: each step acts on the next modal window it is meant for
// (returning true once it did) as soon as that window is the active one.
// A window that no step expects is closed after a while, so that the test
// fails instead of waiting for ever.
class User : public QObject
{
public:
    using Step = std::function<bool(QWidget*)>;

    explicit User(QList<Step> steps) : steps(std::move(steps))
    {
        connect(&poll, &QTimer::timeout, this, [this] {
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!modal || !modal->isVisible())
                return;
            if (!this->steps.isEmpty() && this->steps.first()(modal)) {
                this->steps.removeFirst();
                patience.restart();
            } else if (patience.hasExpired(kPatienceMs)) {
                modal->reject();
            }
        });
        patience.start();
        poll.start(10);
    }
    bool done() const { return steps.isEmpty(); }

private:
    static constexpr qint64 kPatienceMs = 20000;
    QList<Step> steps;
    QTimer poll;
    QElapsedTimer patience;
};

// Presses Enter in the dialog with this name typed, or the name the dialog
// already holds.
User::Step accept(const QString& typed = QString())
{
    return [typed](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            return false;
        // Typed into the name field, as the user does: selectFile() leaves
        // the field alone while it has the keyboard.
        if (!typed.isEmpty()) {
            auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!field)
                return false;
            field->setText(typed);
        }
        // Queued: the dialog's own message runs an event loop of its own.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        return true;
    };
}

User::Step cancel()
{
    return [](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog)
            QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
        return dialog != nullptr;
    };
}

// Types the name of a file of the folder shown, which selects it, and
// chooses "Delete" in the dialog's menu.
User::Step deleteFile(const QString& name)
{
    return [name](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            return false;
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* files = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
        auto* remove = dialog->findChild<QAction*>(QStringLiteral("qt_delete_action"));
        if (!field || !files || !remove)
            return false;
        // The dialog lists the folder in a while; the name typed selects the
        // file once it is listed.
        if (!files->selectionModel()->hasSelection()) {
            field->clear();
            field->setText(name);
            return false;
        }
        QMetaObject::invokeMethod(remove, "trigger", Qt::QueuedConnection);
        return true;
    };
}

// Selects a file of the folder shown, as a click on it does, chooses
// "Rename" in the dialog's menu, types the new name and presses Enter.
User::Step renameFile(const QString& name, const QString& newName)
{
    return [name, newName](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            return false;
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* files = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
        auto* rename = dialog->findChild<QAction*>(QStringLiteral("qt_rename_action"));
        if (!field || !files || !rename)
            return false;
        const QModelIndexList selected = files->selectionModel()->selectedRows();
        if (selected.isEmpty()) {
            field->clear();
            field->setText(name);
            return false;
        }
        files->setCurrentIndex(selected.first());
        rename->trigger();
        // The name is edited in the view the dialog shows.
        auto* shown = dialog->findChild<QAbstractItemView*>(dialog->viewMode() == QFileDialog::List
                                                                ? QStringLiteral("listView")
                                                                : QStringLiteral("treeView"));
        auto* editor = qobject_cast<QLineEdit*>(shown->indexWidget(selected.first()));
        if (!editor)
            return false;
        editor->setText(newName);
        // Queued: the failure's message runs an event loop of its own.
        QTimer::singleShot(0, editor, [editor] { QTest::keyClick(editor, Qt::Key_Return); });
        return true;
    };
}

struct Shown
{
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    // What the box draws: its label's format and text, and whether it was
    // on screen.
    Qt::TextFormat drawnFormat = Qt::AutoText;
    QString drawnText;
    bool visible = false;
    QPointer<QMessageBox> box;
};

User::Step answer(QMessageBox::StandardButton button, Shown* shown)
{
    return [button, shown](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return false;
        shown->text = box->text();
        shown->format = box->textFormat();
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            shown->drawnFormat = label->textFormat();
            shown->drawnText = label->text();
            shown->visible = label->isVisible();
        }
        shown->box = box;
        box->button(button)->click();
        return true;
    };
}

} // namespace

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
