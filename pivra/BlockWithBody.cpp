/*
 * Paints the common card face, then the robot body centred at (128, 128), facing as `up` says and
 * filled with `bodyColor`.
 */
#include "BlockWithBody.h"

namespace Velkor {
namespace RovixPivra {

BlockWithBody::BlockWithBody(const QString& type, const QString& name, bool up, QGraphicsItem* parent)
    : Block(type, name, parent), up(up)
{}

void BlockWithBody::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Block::paint(painter, option, widget);
    RovixBody::drawBody(painter, 128, 128, up, bodyColor);
}

} // namespace RovixPivra
} // namespace Velkor
