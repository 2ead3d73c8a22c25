#include "TopColorActionBlock.h"

namespace Velkor {
namespace RovixPivra {

TopColorActionBlock::TopColorActionBlock(QGraphicsItem* parent) : ColorActionBlock(parent, true) {}

} // namespace RovixPivra
} // namespace Velkor
