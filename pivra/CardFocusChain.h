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
};

} // namespace Velkor::RovixPivra
