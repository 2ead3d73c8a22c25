#include "ClapEventBlock.h"

#include <QGraphicsSvgItem>

namespace Velkor {
namespace RovixPivra {

ClapEventBlock::ClapEventBlock(QGraphicsItem* parent)
    : BlockWithNoValues(QStringLiteral("event"), QStringLiteral("clap"), parent)
{
    new QGraphicsSvgItem(QStringLiteral(":/images/rovixclap.svgz"), this);
}

} // namespace RovixPivra
} // namespace Velkor
