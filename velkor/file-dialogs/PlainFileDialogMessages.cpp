#include "PlainFileDialogMessages.h"

#include "PlainFileDialogTexts.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>

namespace tovra {

namespace {

// The dialog makes most of its message boxes as its children. Its
// file-system model, which renames, deletes and makes folders, makes its
// own without a parent while the dialog is the modal window: a box is not
// yet modal itself when it is polished.
bool raisedByFileDialog(const QMessageBox& box)
{
    const QWidget* owner = box.parentWidget() ? box.parentWidget() : QApplication::activeModalWidget();
    return owner && qobject_cast<const QFileDialog*>(owner->window());
}

} // namespace

void PlainFileDialogMessages::install()
{
    PlainFileDialogTexts::install();
    static QPointer<PlainFileDialogMessages> installed;
    if (installed)
        return;
    installed = new PlainFileDialogMessages;
    installed->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(installed);
}

// A box is polished just before it is shown, its text already set.
bool PlainFileDialogMessages::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Polish) {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box && raisedByFileDialog(*box))
            box->setTextFormat(Qt::PlainText);
    }
    return false;
}

} // namespace tovra
