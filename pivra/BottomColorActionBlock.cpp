/*
 * Constructs the colour card by passing false as ColorActionBlock's second argument.
 */
#include "BottomColorActionBlock.h"

namespace Velkor {
namespace RovixPivra {

BottomColorActionBlock::BottomColorActionBlock(QGraphicsItem* parent) : ColorActionBlock(parent, false) {}

} // namespace RovixPivra
} // namespace Velkor
