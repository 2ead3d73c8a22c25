#pragma once

#include <QRectF>

class QPainter;
class QPointF;

namespace Velkor {
namespace RovixPivra {

// The three round mode selectors along the foot of the cards that have an
// advanced mode; each card places them itself.
namespace ModeCircles {

// Draws the circles, the chosen one filled red.
void paint(QPainter* painter, const QRectF (&circles)[3], unsigned chosen);
// The index of the circle under `pos`, -1 where there is none.
int at(const QRectF (&circles)[3], const QPointF& pos);

} // namespace ModeCircles
} // namespace RovixPivra
} // namespace Velkor
