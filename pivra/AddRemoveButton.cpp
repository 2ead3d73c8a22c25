/*
 * A small rounded button that draws a plus or a cross and emits clicked when a left press is
 * released over it.
 */
#include "AddRemoveButton.h"

#include "Style.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace Velkor {
namespace RovixPivra {

AddRemoveButton::AddRemoveButton(bool add, QGraphicsItem* parent) : QGraphicsObject(parent), add(add)
{
    setAcceptedMouseButtons(Qt::LeftButton);
}

QRectF AddRemoveButton::boundingRect() const
{
    return QRectF(0, 0, Style::addRemoveButtonWidth, Style::addRemoveButtonHeight);
}

void AddRemoveButton::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(Style::addRemoveButtonBackgroundColor);
    painter->drawRoundedRect(boundingRect(), Style::addRemoveButtonCornerSize,
                             Style::addRemoveButtonCornerSize);

    painter->setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
    // The centre is cut to whole pixels; the plus has arms of 16 and the cross of 11 along each
    // axis.
    const QPointF c(int(boundingRect().width() / 2), int(boundingRect().height() / 2));
    if (add) {
        painter->drawLine(QPointF(c.x() - 16, c.y()), QPointF(c.x() + 16, c.y()));
        painter->drawLine(QPointF(c.x(), c.y() - 16), QPointF(c.x(), c.y() + 16));
    } else {
        painter->drawLine(QPointF(c.x() - 11, c.y() - 11), QPointF(c.x() + 11, c.y() + 11));
        painter->drawLine(QPointF(c.x() - 11, c.y() + 11), QPointF(c.x() + 11, c.y() - 11));
    }
}

void AddRemoveButton::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // Accepting the press is what makes the release come back to this button.
    event->accept();
}

void AddRemoveButton::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    // A release after the pointer has left the button emits nothing, which cancels the click.
    if (boundingRect().contains(event->pos()))
        emit clicked();
}

} // namespace RovixPivra
} // namespace Velkor
