/*
 * A FileDialogUser checks the active modal window every 10 ms and gives it to the first of its
 * steps. A step that returns true is dropped, and the next step waits for the next window it is
 * meant for. A step that returns false is tried again on the next tick. The step builders find the
 * parts of Qt's file dialog by their object names. A step that would wait on an event loop started
 * by the dialog queues its action, so the step can return first.
 */
#include "FileDialogUser.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace rovix::test {

namespace {

// Null for any modal window that is not a file dialog, such as a message box, so a file dialog
// step returns false and waits for its dialog.
QFileDialog* fileDialog(QWidget* modal)
{
    return qobject_cast<QFileDialog*>(modal);
}

// The dialog lists the folder in a while; the name typed selects the file
// once it is listed. Null until then.
QModelIndex select(QFileDialog* dialog, const QString& name)
{
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* files = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
    if (!field || !files)
        return QModelIndex();
    // Only the list view's selection is looked at, whichever view the dialog shows.
    const QModelIndexList selected = files->selectionModel()->selectedRows();
    // Nothing is selected yet, so the name is typed and the caller returns false. The poll retries
    // 10 ms later, by which time the listing may have selected the file.
    if (selected.isEmpty()) {
        // Cleared first, so each retry sets the name again instead of writing onto the same text.
        field->clear();
        field->setText(name);
        return QModelIndex();
    }
    return selected.first();
}

} // namespace

FileDialogUser::FileDialogUser(QList<Step> steps) : steps(std::move(steps))
{
    // Runs on each tick of poll: steps are tried strictly in order, and only the first step is
    // offered the window.
    connect(&poll, &QTimer::timeout, this, [this] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // A missing or hidden window neither advances nor rejects, and patience keeps running
        // meanwhile.
        if (!modal || !modal->isVisible())
            return;
        if (!this->steps.isEmpty() && this->steps.first()(modal)) {
            this->steps.removeFirst();
            // Each step gets the full kPatienceMs from the moment the previous step acted.
            patience.restart();
        } else if (patience.hasExpired(kPatienceMs)) {
            // Reached also once every step is done, so any window opened after the last step is
            // rejected after the patience runs out.
            modal->reject();
        }
    });
    patience.start();
    // Patience starts together with polling, so the first step's time counts from construction.
    poll.start(10);
}

FileDialogUser::Step accept(const QString& typed)
{
    return [typed](QWidget* modal) {
        auto* dialog = fileDialog(modal);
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
        // True once the accept is queued, so this step is removed before the dialog has closed.
        return true;
    };
}

FileDialogUser::Step cancel()
{
    return [](QWidget* modal) {
        auto* dialog = fileDialog(modal);
        if (dialog)
            QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
        // Succeeds on any file dialog, whatever it shows.
        return dialog != nullptr;
    };
}

FileDialogUser::Step showFolder(const QString& path)
{
    return [path](QWidget* modal) {
        auto* dialog = fileDialog(modal);
        // The step returns true right away, without waiting for the new folder to be listed.
        if (dialog)
            dialog->setDirectory(path);
        return dialog != nullptr;
    };
}

FileDialogUser::Step deleteFile(const QString& name)
{
    return [name](QWidget* modal) {
        auto* dialog = fileDialog(modal);
        auto* remove = dialog ? dialog->findChild<QAction*>(QStringLiteral("qt_delete_action")) : nullptr;
        // Returns false until the delete action exists and the file is selected, so the step is
        // retried each tick until the listing shows the file.
        if (!remove || !select(dialog, name).isValid())
            return false;
        QMetaObject::invokeMethod(remove, "trigger", Qt::QueuedConnection);
        return true;
    };
}

FileDialogUser::Step renameFile(const QString& name, const QString& newName)
{
    return [name, newName](QWidget* modal) {
        auto* dialog = fileDialog(modal);
        auto* rename = dialog ? dialog->findChild<QAction*>(QStringLiteral("qt_rename_action")) : nullptr;
        if (!rename)
            return false;
        // Uses the list view's selection, as select() does.
        const QModelIndex file = select(dialog, name);
        if (!file.isValid())
            return false;
        // The name is edited in the view the dialog shows.
        auto* files = dialog->findChild<QAbstractItemView*>(dialog->viewMode() == QFileDialog::List
                                                                ? QStringLiteral("listView")
                                                                : QStringLiteral("treeView"));
        if (!files)
            return false;
        // Made current so that the rename action acts on this file.
        files->setCurrentIndex(file);
        rename->trigger();
        // The action is triggered directly, so the editor is expected to be open on the file's row
        // when this line runs.
        auto* editor = qobject_cast<QLineEdit*>(files->indexWidget(file));
        if (!editor)
            return false;
        editor->setText(newName);
        // Queued: the failure's message runs an event loop of its own.
        QTimer::singleShot(0, editor, [editor] { QTest::keyClick(editor, Qt::Key_Return); });
        return true;
    };
}

FileDialogUser::Step answer(QMessageBox::StandardButton button, ShownMessage* shown)
{
    // `shown` must stay valid until the step runs, since it is written without a check.
    return [button, shown](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return false;
        // The text is recorded before the click, while the box is still open.
        shown->text = box->text();
        shown->format = box->textFormat();
        // The label's format, text and visibility are recorded only when the label is found.
        // Otherwise those fields keep their defaults.
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            shown->drawnFormat = label->textFormat();
            shown->drawnText = label->text();
            shown->visible = label->isVisible();
        }
        // Kept as a QPointer, so the test can tell afterwards whether the box was closed.
        shown->box = box;
        box->button(button)->click();
        return true;
    };
}

} // namespace rovix::test
