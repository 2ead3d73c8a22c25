#include "LauncherWindow.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QQuickItem>

namespace tovra {

void LauncherWindow::closeEvent(QCloseEvent* event)
{
    // Stopping the device manager mid-upgrade can leave a robot without a
    // working firmware.
    const QQuickItem* root = rootObject();
    if (root && root->property("firmwareUpgradesRunning").toInt() > 0 &&
        QMessageBox::question(
            this, tr("Firmware update in progress"),
            tr("A firmware update is in progress. Closing Rovix Suite now can leave the robot "
               "without a working firmware.\nClose anyway?")) != QMessageBox::Yes) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace tovra
