// Drag and drop of whole rows and of cards into rows.

#include "AddRemoveButton.h"
#include "Block.h"
#include "DragRunner.h"
#include "EventActionsSet.h"
#include "Style.h"

#include <QApplication>
#include <QDrag>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMimeData>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <memory>

namespace Velkor::RovixPivra {

namespace {

const QString rowFormat = QStringLiteral("EventActionsSet");
const QString cardFormat = QStringLiteral("Block");

// A row drag runs in a nested event loop and only one runs at a time: the
// row being dragged, and the row that took its drop and waits for the
// dragged row to finish the exchange.
QPointer<EventActionsSet> draggedRow;
QPointer<EventActionsSet> rowDropTarget;

// A pointer position left of every slot: no gap opens and the action cards
// go back to their own slots.
constexpr qreal outsideRow = -1;

QByteArray rowData(const EventActionsSet& row)
{
    const std::unique_ptr<QMimeData> data(row.mimeData());
    return data->data(rowFormat);
}

// Unlike a widget's drop event, a scene's takes the proposed action without
// accepting itself.
void acceptProposed(QGraphicsSceneDragDropEvent* event)
{
    event->acceptProposedAction();
    event->accept();
}

} // namespace

void EventActionsSet::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    const QLineF travel(QPointF(event->screenPos()), QPointF(event->buttonDownScreenPos(Qt::LeftButton)));
    if (travel.length() < QApplication::startDragDistance())
        return;

    // The picture of the row as large as the view shows it.
    const QRectF sceneArea = mapRectToScene(innerBoundingRect());
    QGraphicsView* view = scene() && !scene()->views().isEmpty() ? scene()->views().first() : nullptr;
    const QRect area = view ? view->mapFromScene(sceneArea).boundingRect() : sceneArea.toAlignedRect();
    const QPoint pointer = view ? view->mapFromScene(event->scenePos()) : event->scenePos().toPoint();
    QPixmap pixmap(area.size());
    pixmap.fill(Qt::transparent);
    if (scene() && !pixmap.isNull()) {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        scene()->render(&painter, QRectF(), sceneArea, Qt::KeepAspectRatio);
    }

    const bool copy = event->modifiers() & Qt::ControlModifier;
    auto* drag = new QDrag(event->widget());
    drag->setMimeData(mimeData());
    drag->setPixmap(pixmap);
    drag->setHotSpot(pointer - area.topLeft());
    // What this row held when the drag started: the target of a copy or a
    // swap gets exactly that, whatever happens to this row meanwhile.
    const QByteArray draggedData = rowData(*this);

    beingDragged = true;
    draggedRow = this;
    rowDropTarget = nullptr;
    QPointer<EventActionsSet> self(this);
    const Qt::DropAction action = DragRunner::exec(drag, copy ? Qt::CopyAction : Qt::MoveAction);
    draggedRow = nullptr;
    // The nested loop may have removed this row from its scene and deleted it.
    if (!self)
        return;
    if (action != Qt::IgnoreAction)
        finishRowDrag(copy, draggedData);
    if (self)
        beingDragged = false;
}

void EventActionsSet::finishRowDrag(bool copy, const QByteArray& draggedData)
{
    EventActionsSet* target = rowDropTarget;
    rowDropTarget = nullptr;
    if (!target || !scene() || target->scene() != scene())
        return;

    if (!copy) {
        const QByteArray targetData = rowData(*target);
        resetSet();
        deserialize(targetData);
        repositionElements();
    }
    target->resetSet();
    target->deserialize(draggedData);
    target->repositionElements();
    scene()->clearSelection();
    target->setSelected(true);

    emit contentDropped();
    // The target stays selected although this row reports the change.
    QPointer<EventActionsSet> self(this);
    disconnect(this, &EventActionsSet::contentChanged, this, &EventActionsSet::setSoleSelection);
    emit contentChanged();
    if (!self)
        return;
    connect(this, &EventActionsSet::contentChanged, this, &EventActionsSet::setSoleSelection);
    emit undoCheckpoint();
}

bool EventActionsSet::isDnDValid(QGraphicsSceneDragDropEvent* event) const
{
    if (beingDragged)
        return false;
    const QMimeData* data = event->mimeData();
    if (!data)
        return false;
    if (data->hasFormat(rowFormat)) {
        // The dragged row completes the exchange itself, so only a row of
        // this program can be taken; one from another window would leave
        // this row waiting for a drag that never returns here.
        return draggedRow && scene() && draggedRow->scene() == scene();
    }
    if (!data->hasFormat(cardFormat))
        return false;

    const QByteArray bytes = data->data(cardFormat);
    const QString type = Block::deserializeType(bytes);
    if (type == QLatin1String("action")) {
        const Block* held = getActionBlock(Block::deserializeName(bytes));
        return !held || held->beingDragged;
    }
    if (type == QLatin1String("event"))
        return !(eventBlock && eventBlock->beingDragged);
    if (type == QLatin1String("state")) {
        // A row in basic mode has no state-filter slot to receive one.
        return stateFilterBlock && !stateFilterBlock->beingDragged;
    }
    return true;
}

bool EventActionsSet::isDnDAction(QGraphicsSceneDragDropEvent* event) const
{
    const QMimeData* data = event->mimeData();
    return data && data->hasFormat(cardFormat) &&
           Block::deserializeType(data->data(cardFormat)) == QLatin1String("action");
}

bool EventActionsSet::isDnDNewAction(QGraphicsSceneDragDropEvent* event) const
{
    return isDnDAction(event) && !hasActionBlock(Block::deserializeName(event->mimeData()->data(cardFormat)));
}

void EventActionsSet::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    if (!isDnDValid(event)) {
        event->ignore();
        return;
    }
    acceptProposed(event);
    setVisualFromEvent(event);
}

void EventActionsSet::setVisualFromEvent(QGraphicsSceneDragDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (data->hasFormat(rowFormat)) {
        dndState = DnDSet;
    } else if (isDnDAction(event)) {
        if (isDnDNewAction(event)) {
            // The spare slot opens for the new card.
            currentWidth = totalWidth;
            deleteButton->setPos(totalWidth - deleteButton->boundingRect().width() - Style::blockSpacing,
                                 Style::blockSpacing);
            dndState = DnDNewAction;
        } else {
            dndState = DnDMoveAction;
        }
        updateDropIndex(event->pos().x());
    } else if (Block::deserializeType(data->data(cardFormat)) == QLatin1String("event")) {
        dndState = DnDEvent;
    }
    update();
}

void EventActionsSet::closeSpareSlot()
{
    currentWidth = basicWidth;
    deleteButton->setPos(basicWidth - deleteButton->boundingRect().width() - Style::blockSpacing,
                         Style::blockSpacing);
}

void EventActionsSet::clearVisualFromEvent(QGraphicsSceneDragDropEvent* event)
{
    if (isDnDNewAction(event))
        closeSpareSlot();
    dndState = DnDNone;
    update();
}

void EventActionsSet::updateDropIndex(qreal x)
{
    const qreal rel = x - (columnPos + Style::eventActionsSetColumnWidth + Style::blockSpacing);
    int index = rel < 0 ? -1 : int(rel / slotStep());
    if (dndState == DnDMoveAction)
        index = std::max(0, std::min(index, int(actionBlocks.size()) - 1));
    if (index != dropIndex) {
        dropIndex = index;
        update();
    }
}

void EventActionsSet::updateActionPositions(qreal x)
{
    const qreal a0 = columnPos + Style::eventActionsSetColumnWidth + Style::blockSpacing;
    actionAreaXPos = a0 + actionBlocks.size() * slotStep();
    qreal c = a0;
    for (Block* action : qAsConst(actionBlocks)) {
        // The gap opens before the card under the pointer.
        if (c < x && x < c + Style::blockWidth + Style::blockSpacing) {
            actionAreaXPos = c;
            c += slotStep();
        }
        action->setPos(c, Style::blockSpacing);
        c += slotStep();
    }
    update();
}

void EventActionsSet::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    if (!isDnDAction(event))
        return;
    if (isDnDNewAction(event))
        updateActionPositions(event->pos().x());
    updateDropIndex(event->pos().x());
}

void EventActionsSet::dragLeaveEvent(QGraphicsSceneDragDropEvent* event)
{
    if (!isDnDValid(event)) {
        event->ignore();
        return;
    }
    event->accept();
    clearVisualFromEvent(event);
    updateActionPositions(outsideRow);
}

void EventActionsSet::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    if (!isDnDValid(event)) {
        event->ignore();
        return;
    }
    // A drop gets no leave: the row returns to rest here, and the cards that
    // make way for a new one go back to their slots.
    clearVisualFromEvent(event);
    updateActionPositions(outsideRow);

    const QMimeData* data = event->mimeData();
    if (data->hasFormat(rowFormat)) {
        // The dragged row finishes the exchange when its drag returns.
        rowDropTarget = this;
        acceptProposed(event);
    } else {
        const QByteArray bytes = data->data(cardFormat);
        std::unique_ptr<Block> card(Block::deserialize(bytes, advancedMode));
        // The card's own kind must be the one the drag announced, which every
        // check above relied on.
        if (!card || card->getType() != Block::deserializeType(bytes)) {
            event->ignore();
            return;
        }
        dropCard(card.release());
        acceptProposed(event);
        setSoleSelection();
    }
    emit contentDropped();
}

void EventActionsSet::dropCard(Block* card)
{
    const QString type = card->getType();
    if (type == QLatin1String("event")) {
        setBlock(eventBlock, card);
    } else if (type == QLatin1String("state")) {
        setBlock(stateFilterBlock, card);
    } else if (Block* held = getActionBlock(card->getName())) {
        // The row's own card was dragged within the row: the two cards trade
        // places and the dragged one stays.
        held->keepAfterDrop = true;
        const int from = actionBlocks.indexOf(held);
        const int to = std::max(0, std::min(dropIndex, int(actionBlocks.size()) - 1));
        actionBlocks.swapItemsAt(from, to);
        forgetKey();
        repositionElements();
        delete card;
    } else {
        addActionBlockNoEmit(card, dropIndex);
    }
}

} // namespace Velkor::RovixPivra
