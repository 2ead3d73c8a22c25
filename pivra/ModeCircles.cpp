/*
 * Paints the three mode circles and hit-tests them, both over an array of exactly three rects that
 * the caller lays out. A chosen index of 3 or more leaves every circle in the unused style.
 */
#include "ModeCircles.h"

#include "Style.h"

#include <QPainter>

namespace Velkor {
namespace RovixPivra {
namespace ModeCircles {

void paint(QPainter* painter, const QRectF (&circles)[3], unsigned chosen)
{
    for (unsigned i = 0; i < 3; ++i) {
        if (i == chosen) {
            painter->setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter->setBrush(Qt::red);
        } else {
            painter->setPen(QPen(Style::unusedButtonStrokeColor, 4));
            painter->setBrush(Style::unusedButtonFillColor);
        }
        painter->drawEllipse(circles[i]);
    }
}

int at(const QRectF (&circles)[3], const QPointF& pos)
{
    for (int i = 0; i < 3; ++i) {
        // Where circles overlap, the lowest index wins.
        if (circles[i].contains(pos))
            return i;
    }
    return -1;
}

} // namespace ModeCircles
} // namespace RovixPivra
} // namespace Velkor
