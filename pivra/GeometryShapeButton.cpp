/*
 * Draws a button in one of four shapes and moves it through coloured states. The constructor gives
 * state 0, addState adds more, a left click advances and wraps, and setValue or setStateCountLimit
 * set or clamp the state from outside. paint uses the current state as an index into the colour
 * list, so curState has to stay within it.
 */
#include "GeometryShapeButton.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace Velkor {
namespace RovixPivra {

GeometryShapeButton::GeometryShapeButton(QRectF rect, ButtonType type, QGraphicsItem* parent,
                                         const QColor& brushColor, const QColor& penColor)
    : QGraphicsObject(parent), buttonType(type), rect(rect)
{
    colors.append(qMakePair(brushColor, penColor));
}

void GeometryShapeButton::setValue(int value)
{
    // Out-of-range values are ignored, not clamped, and unlike a click this emits no stateChanged.
    if (value < 0 || value >= colors.size())
        return;
    curState = value;
    update();
}

void GeometryShapeButton::setStateCountLimit(int limit)
{
    stateCountLimit = limit;
    // A limit of zero or below lifts the limit. A positive one below the current state pulls the
    // state back to the last allowed one, e.g. limit 3 with state 4 gives state 2.
    if (limit > 0 && curState >= limit) {
        curState = limit - 1;
        update();
        emit stateChanged();
    }
}

void GeometryShapeButton::addState(const QColor& brushColor, const QColor& penColor)
{
    colors.append(qMakePair(brushColor, penColor));
}

void GeometryShapeButton::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QColor brushColor = colors.at(curState).first;
    const QColor penColor = colors.at(curState).second;
    painter->setBrush(brushColor);
    painter->setPen(QPen(penColor, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (buttonType) {
    case BUTTON_CIRCLE:
        painter->drawEllipse(rect);
        break;
    case BUTTON_TRIANGLE: {
        const QPointF points[3] = {QPointF(rect.x() + rect.width() / 2, rect.y()),
                                   QPointF(rect.x(), rect.y() + rect.height()),
                                   QPointF(rect.x() + rect.width(), rect.y() + rect.height())};
        painter->drawPolygon(points, 3, Qt::OddEvenFill);
        break;
    }
    case BUTTON_QUARTER_RING: {
        // The arc lies on an ellipse twice the item's size, anchored at its top-left corner. Qt
        // arc angles are in sixteenths of a degree, so this is a 60° span starting at 105°.
        const int x = int(rect.x()), y = int(rect.y()), w = int(rect.width()), h = int(rect.height());
        const QRectF arcRect(x, y, 2 * w, 2 * h);
        // A wide stroke in the outline colour under a narrower one in the fill colour gives a rimmed arc.
        painter->setPen(QPen(penColor, 35, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->drawArc(arcRect, 1680, 960);
        painter->setPen(QPen(brushColor, 25, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->drawArc(arcRect, 1680, 960);
        break;
    }
    default:
        painter->drawRect(rect);
        break;
    }
}

void GeometryShapeButton::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A click advances the state, wrapping within the states the limit allows.
    const int n = colors.size();
    // A limit above the number of colours is ignored, e.g. 3 colours with limit 5 still cycle 0,
    // 1, 2, 0.
    const int m = (stateCountLimit > 0 && stateCountLimit < n) ? stateCountLimit : n;
    curState = (curState + 1) % m;
    update();
    emit stateChanged();
}

} // namespace RovixPivra
} // namespace Velkor
