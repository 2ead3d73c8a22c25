/*
 * Draws a white rounded square with a cross. It emits clicked only when a left-button release
 * lands inside the square, so dragging off before letting go cancels the click.
 */
#include "RemoveBlockButton.h"

#include "Style.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace Velkor {
namespace RovixPivra {

RemoveBlockButton::RemoveBlockButton(QGraphicsItem* parent) : QGraphicsObject(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
}

QRectF RemoveBlockButton::boundingRect() const
{
    return QRectF(0, 0, Style::removeBlockButtonWidth, Style::removeBlockButtonHeight);
}

void RemoveBlockButton::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::white);
    painter->drawRoundedRect(boundingRect(), Style::addRemoveButtonCornerSize,
                             Style::addRemoveButtonCornerSize);

    painter->setPen(
        QPen(Style::addRemoveButtonBackgroundColor, 5, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
    // Centre of the cross. Each stroke runs 11 units either way along a diagonal.
    const QPointF c(29, 29);
    painter->drawLine(QPointF(c.x() - 11, c.y() - 11), QPointF(c.x() + 11, c.y() + 11));
    painter->drawLine(QPointF(c.x() - 11, c.y() + 11), QPointF(c.x() + 11, c.y() - 11));
}

void RemoveBlockButton::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // Accepting the press makes this item the mouse grabber, so the scene sends it the matching
    // release. Without this, mouseReleaseEvent would never be called.
    event->accept();
}

void RemoveBlockButton::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    // The position is in item coordinates, so it compares directly with boundingRect.
    if (boundingRect().contains(event->pos()))
        emit clicked();
}

} // namespace RovixPivra
} // namespace Velkor
