#include "LauncherWindow.h"

#include <QCloseEvent>

namespace tovra {

void LauncherWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit closingRequested();
}

} // namespace tovra
