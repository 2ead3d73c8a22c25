/*
 * Builds the clap event card: a card with no values, of type event and named clap, showing the
 * clap picture from the resources.
 */
#include "ClapEventBlock.h"

#include "SharedPictures.h"

#include <QGraphicsSvgItem>

namespace Velkor {
namespace RovixPivra {

ClapEventBlock::ClapEventBlock(QGraphicsItem* parent)
    : BlockWithNoValues(QStringLiteral("event"), QStringLiteral("clap"), parent)
{
    newPictureItem(QStringLiteral(":/images/rovixclap.svgz"), this);
}

} // namespace RovixPivra
} // namespace Velkor
