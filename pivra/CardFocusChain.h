#pragma once

class QGraphicsItem;

namespace Velkor::RovixPivra {

class Scene;

// The order in which Tab and Shift+Tab visit the controls of the cards that
// take the keyboard (the items a card makes focusable): row by row, in each
// row its cards from left to right, in each card its controls in the order
// the card made them.
class CardFocusChain
{
public:
    // The control after (`forward`) or before the one that holds `focus`
    // (the control or an item inside it); from the start or the end when
    // `focus` is null or in no card. Null when there is none.
    static QGraphicsItem* next(const Scene& scene, QGraphicsItem* focus, bool forward);

    // Where a control stands in the chain, which outlasts the control when
    // its row is built again: its row and its place among the row's controls.
    struct Place
    {
        int row = -1;
        int index = -1;
    };
    // The place of the control that holds `focus`; none when it is in no card.
    static Place placeOf(QGraphicsItem* focus);
    // Gives the keyboard to the control at `place`, if there is one.
    static void focusAt(const Scene& scene, const Place& place);
};

} // namespace Velkor::RovixPivra
