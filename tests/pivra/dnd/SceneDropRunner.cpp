/*
 * Stands in for the platform's drag loop with direct event delivery. SceneDropRunner sends enter,
 * move and drop to the topmost enabled, drop-accepting item under one scene point that accepts the
 * enter. WidgetDropRunner sends enter and drop to the centre of one widget. Each runner installs
 * itself on construction and uninstalls on destruction. run returns the drop's action only if the
 * drop was accepted, otherwise IgnoreAction.
 */
#include "SceneDropRunner.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsSceneDragDropEvent>
#include <QWidget>

namespace Velkor::RovixPivra::Test {

namespace {

Qt::DropAction proposedFor(Qt::DropActions actions)
{
    // Move is proposed whenever the source allows it, otherwise Copy, even if Copy is not among
    // the actions.
    return (actions & Qt::MoveAction) ? Qt::MoveAction : Qt::CopyAction;
}

void fill(QGraphicsSceneDragDropEvent& event, QGraphicsItem* item, const QPointF& scenePos, QDrag* drag,
          Qt::DropActions actions)
{
    event.setScenePos(scenePos);
    // pos is given in the receiving item's coordinates, as the scene would map it.
    event.setPos(item->mapFromScene(scenePos));
    event.setButtons(Qt::LeftButton);
    event.setMimeData(drag->mimeData());
    event.setPossibleActions(actions);
    event.setProposedAction(proposedFor(actions));
    event.setDropAction(proposedFor(actions));
}

} // namespace

SceneDropRunner::SceneDropRunner(QGraphicsScene* scene, const QPointF& scenePos)
    : scene(scene), scenePos(scenePos)
{
    install(this);
}

SceneDropRunner::~SceneDropRunner()
{
    install(nullptr);
}

Qt::DropAction SceneDropRunner::run(QDrag* drag, Qt::DropActions supportedActions)
{
    // runs counts drags, so a test can tell whether one was started.
    ++runs;
    // items() lists items from the top of the stacking order down, so the first one that accepts
    // the enter is the topmost accepting item; items that refuse the enter are skipped for the
    // next one below.
    for (QGraphicsItem* item : scene->items(scenePos)) {
        if (!item->isEnabled() || !item->acceptDrops())
            continue;
        QGraphicsSceneDragDropEvent enter(QEvent::GraphicsSceneDragEnter);
        fill(enter, item, scenePos, drag, supportedActions);
        scene->sendEvent(item, &enter);
        if (!enter.isAccepted())
            continue;

        QGraphicsSceneDragDropEvent move(QEvent::GraphicsSceneDragMove);
        fill(move, item, scenePos, drag, supportedActions);
        // The move carries the action the enter settled on, which may differ from the proposed
        // one.
        move.setDropAction(enter.dropAction());
        scene->sendEvent(item, &move);

        QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
        fill(drop, item, scenePos, drag, supportedActions);
        drop.setAccepted(false);
        scene->sendEvent(item, &drop);
        // Only the first item that accepts the enter gets a drop, even if it then refuses that
        // drop.
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    }
    return Qt::IgnoreAction;
}

WidgetDropRunner::WidgetDropRunner(QWidget* target) : target(target)
{
    install(this);
}

WidgetDropRunner::~WidgetDropRunner()
{
    install(nullptr);
}

Qt::DropAction WidgetDropRunner::run(QDrag* drag, Qt::DropActions supportedActions)
{
    // The centre in the widget's own coordinates; no move event is sent between enter and drop.
    const QPoint centre = target->rect().center();
    QDragEnterEvent enter(centre, supportedActions, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return Qt::IgnoreAction;
    QDropEvent drop(QPointF(centre), supportedActions, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
    drop.setAccepted(false);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

} // namespace Velkor::RovixPivra::Test
