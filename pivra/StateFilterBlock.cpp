/*
 * Builds the four quarter-ring buttons shared by the state filter card and the set-state card. It
 * places them in a two-by-two square and forwards each button's state change to the card's
 * contentChanged and undoCheckpoint signals.
 */
#include "StateFilterBlock.h"

#include "Style.h"

namespace Velkor {
namespace RovixPivra {

StateFilterBlock::StateFilterBlock(const QString& type, const QString& name, QGraphicsItem* parent)
    : BlockWithButtons(type, name, true, parent)
{
    static const qreal rotations[4] = {0, 90, 270, 180};
    for (int i = 0; i < 4; ++i) {
        auto* button =
            new GeometryShapeButton(QRectF(-30, -30, 60, 60), GeometryShapeButton::BUTTON_QUARTER_RING, this,
                                    Style::unusedButtonFillColor, Style::unusedButtonStrokeColor);
        // Indices 0 to 3 sit at top left, top right, bottom left and bottom right, 90 units apart.
        button->setPos(i % 2 == 0 ? 83 : 173, 88 + 90 * (i / 2));
        button->setRotation(rotations[i]);
        button->addState(QColor(255, 128, 0), Qt::black);
        button->addState(Qt::white, Qt::black);
        buttons.append(button);
        connect(button, &GeometryShapeButton::stateChanged, this, &Block::contentChanged);
        connect(button, &GeometryShapeButton::stateChanged, this, &Block::undoCheckpoint);
    }
}

} // namespace RovixPivra
} // namespace Velkor
