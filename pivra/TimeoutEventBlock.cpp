#include "TimeoutEventBlock.h"

#include <QGraphicsSvgItem>

namespace Velkor {
namespace RovixPivra {

TimeoutEventBlock::TimeoutEventBlock(QGraphicsItem* parent)
    : BlockWithNoValues(QStringLiteral("event"), QStringLiteral("timeout"), parent)
{
    new QGraphicsSvgItem(QStringLiteral(":/images/timeout.svgz"), this);
}

} // namespace RovixPivra
} // namespace Velkor
