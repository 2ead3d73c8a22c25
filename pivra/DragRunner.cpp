#include "DragRunner.h"

#include <QDrag>
#include <QPointer>

namespace Velkor::RovixPivra {

namespace {

DragRunner* installedRunner = nullptr;

} // namespace

Qt::DropAction DragRunner::exec(QDrag* drag, Qt::DropActions supportedActions)
{
    if (!installedRunner)
        return drag->exec(supportedActions);
    // The drag's parent may go away during the loop and take the drag along.
    QPointer<QDrag> guard(drag);
    const Qt::DropAction action = installedRunner->run(drag, supportedActions);
    if (guard)
        guard->deleteLater();
    return action;
}

void DragRunner::install(DragRunner* runner)
{
    installedRunner = runner;
}

} // namespace Velkor::RovixPivra
