/*
 * Constructs the value-less card by passing its type, name and parent straight to Block.
 */
#include "BlockWithNoValues.h"

namespace Velkor {
namespace RovixPivra {

BlockWithNoValues::BlockWithNoValues(const QString& type, const QString& name, QGraphicsItem* parent)
    : Block(type, name, parent)
{}

} // namespace RovixPivra
} // namespace Velkor
