/*
 * The timeout event card: an advanced event with no values, showing the timeout picture as a child
 * item.
 */
#include "TimeoutEventBlock.h"

#include "SharedPictures.h"

#include <QGraphicsSvgItem>

namespace Velkor {
namespace RovixPivra {

TimeoutEventBlock::TimeoutEventBlock(QGraphicsItem* parent)
    : BlockWithNoValues(QStringLiteral("event"), QStringLiteral("timeout"), parent)
{
    newPictureItem(QStringLiteral(":/images/timeout.svgz"), this);
}

} // namespace RovixPivra
} // namespace Velkor
