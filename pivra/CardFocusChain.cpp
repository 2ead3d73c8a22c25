/*
 * Walks the focusable controls of each row's cards to move, record and restore the keyboard.
 * controlsOf lists a row's controls in chain order, and controlOf climbs from any item to the
 * control directly under a card in a row. next steps through those lists across rows. placeOf and
 * focusAt turn a control into a row and an index and back, so the focus can find its way again
 * after a row is rebuilt.
 */
#include "CardFocusChain.h"

#include "Block.h"
#include "EventActionsSet.h"
#include "Scene.h"

#include <QList>

namespace Velkor::RovixPivra {

namespace {

// The event card, then the state filter card, then the action cards in their order; hidden cards
// are skipped, as are children that are hidden, disabled or not focusable, and only direct
// children of a card count.
QList<QGraphicsItem*> controlsOf(EventActionsSet* row)
{
    QList<Block*> cards{row->getEventBlock(), row->getStateFilterBlock()};
    for (int i = 0; i < row->actionBlocksCount(); ++i)
        cards.append(row->getActionBlock(i));
    QList<QGraphicsItem*> controls;
    for (Block* card : cards) {
        if (!card || !card->isVisible())
            continue;
        for (QGraphicsItem* child : card->childItems())
            if ((child->flags() & QGraphicsItem::ItemIsFocusable) && child->isVisible() && child->isEnabled())
                controls.append(child);
    }
    return controls;
}

// The control that holds `item` and the row of its card; nulls when the
// item is in no card.
QGraphicsItem* controlOf(QGraphicsItem* item, EventActionsSet** row)
{
    // Climbs until the item's parent is a card whose own parent is a row; the item just below that
    // card is the control.
    for (; item && item->parentItem(); item = item->parentItem()) {
        auto* card = dynamic_cast<Block*>(item->parentItem());
        if (card && card->parentItem()) {
            *row = dynamic_cast<EventActionsSet*>(card->parentItem());
            if (*row)
                return item;
        }
    }
    return nullptr;
}

} // namespace

CardFocusChain::Place CardFocusChain::placeOf(QGraphicsItem* focus)
{
    EventActionsSet* row = nullptr;
    QGraphicsItem* control = controlOf(focus, &row);
    if (!control)
        return {};
    // A control missing from the row's current list (hidden or disabled by now) gets index -1,
    // which focusAt then ignores.
    return {row->getRow(), controlsOf(row).indexOf(control)};
}

void CardFocusChain::focusAt(const Scene& scene, const Place& place)
{
    if (place.row < 0 || place.row >= scene.setsCount())
        return;
    // QList::value gives null for an index out of range, including -1, so a stale place leaves the
    // focus where it is.
    if (QGraphicsItem* control = controlsOf(scene.getSetRow(place.row)).value(place.index))
        control->setFocus(Qt::OtherFocusReason);
}

QGraphicsItem* CardFocusChain::next(const Scene& scene, QGraphicsItem* focus, bool forward)
{
    const int step = forward ? 1 : -1;
    EventActionsSet* focusRow = nullptr;
    QGraphicsItem* control = controlOf(focus, &focusRow);
    // With no control in a card, the search starts at the first row going forward or at the last
    // row going back.
    int row = control ? focusRow->getRow() : (forward ? 0 : scene.setsCount() - 1);
    for (; row >= 0 && row < scene.setsCount(); row += step) {
        const QList<QGraphicsItem*> controls = controlsOf(scene.getSetRow(row));
        // Only the starting row uses the control's own index; later rows start just before their
        // first control or just after their last. For example, forward from index 2 of 3 controls
        // gives 3, which is out of range, so the next row starts at -1 and yields its control 0.
        int index = forward ? -1 : controls.size();
        if (control) {
            index = controls.indexOf(control);
            control = nullptr;
        }
        index += step;
        if (index >= 0 && index < controls.size())
            return controls.at(index);
    }
    return nullptr;
}

} // namespace Velkor::RovixPivra
