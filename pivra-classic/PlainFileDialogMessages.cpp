#include "PlainFileDialogMessages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QMessageBox>

namespace Velkor {

PlainFileDialogMessages::PlainFileDialogMessages()
{
    QCoreApplication::instance()->installEventFilter(this);
}

PlainFileDialogMessages::~PlainFileDialogMessages()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

// The dialog makes its message boxes as its children and polishes them
// just before they are shown, their text already set.
bool PlainFileDialogMessages::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Polish) {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box && qobject_cast<QFileDialog*>(box->parentWidget()))
            box->setTextFormat(Qt::PlainText);
    }
    return false;
}

} // namespace Velkor
