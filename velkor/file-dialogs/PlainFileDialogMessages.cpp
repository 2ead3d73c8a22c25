#include "PlainFileDialogMessages.h"

#include "PlainFileDialogTexts.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>

#include <algorithm>

namespace tovra {

namespace {

// The dialog makes most of its message boxes as its children. Its
// file-system model, which renames, deletes and makes folders, makes its
// own without a parent while the dialog is open; by then another box (of
// the dialog, or the model's own) may be the modal window, so any box
// without a parent shown while a file dialog is open is taken as the
// dialog's. A box is not yet modal itself when it is polished.
bool raisedByFileDialog(const QMessageBox& box)
{
    if (const QWidget* parent = box.parentWidget())
        return qobject_cast<const QFileDialog*>(parent->window()) != nullptr;
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWidget* window) {
        return qobject_cast<const QFileDialog*>(window) && window->isVisible();
    });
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
