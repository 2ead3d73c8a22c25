/*
 * Delivers a drag to one widget without a platform drag loop. `run` sends a drag-enter, a
 * drag-move and a drop, each at `pos` with the drag's MIME data, the left button and no modifiers.
 * It stops with IgnoreAction as soon as the widget refuses one. The constructor passes this runner
 * to `install`, and the destructor passes nullptr.
 */
#include "ViewDropRunner.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QWidget>

namespace Velkor::RovixPivra::Bench {

ViewDropRunner::ViewDropRunner(QWidget* target, const QPoint& pos) : target(target), pos(pos)
{
    install(this);
}

ViewDropRunner::~ViewDropRunner()
{
    install(nullptr);
}

Qt::DropAction ViewDropRunner::run(QDrag* drag, Qt::DropActions supportedActions)
{
    QDragEnterEvent enter(pos, supportedActions, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return Qt::IgnoreAction;
    QDragMoveEvent move(pos, supportedActions, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    if (!move.isAccepted())
        return Qt::IgnoreAction;
    QDropEvent drop(QPointF(pos), supportedActions, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
    // The flag is cleared so that a widget that does not accept the drop leaves it unaccepted, and
    // `run` then reports IgnoreAction.
    drop.setAccepted(false);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

} // namespace Velkor::RovixPivra::Bench
