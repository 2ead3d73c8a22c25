#include "RovixPivraWindowEvents.h"

#include "RovixPivraApplication.h"
#include "RovixVisualProgramming.h"

#include <QCloseEvent>
#include <QResizeEvent>

namespace Velkor {

RovixPivraWindowEvents::RovixPivraWindowEvents(RovixPivraApplication* window)
    : QObject(window), window(window)
{
    window->installEventFilter(this);
}

bool RovixPivraWindowEvents::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window)
        return false;
    if (event->type() == QEvent::Resize) {
        // A tall window puts the code below the program. The splitter's own
        // resize handling runs after this.
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        window->setOrientation(size.width() < size.height() ? Qt::Vertical : Qt::Horizontal);
    } else if (event->type() == QEvent::Close) {
        if (window->editingWidget && !window->editingWidget->closeFile()) {
            event->ignore();
            return true;
        }
    }
    return false;
}

} // namespace Velkor
