/*
 * The state-filter condition card: a StateFilterBlock of type state named statefilter.
 */
#include "StateFilterCheckBlock.h"

namespace Velkor {
namespace RovixPivra {

StateFilterCheckBlock::StateFilterCheckBlock(QGraphicsItem* parent)
    : StateFilterBlock(QStringLiteral("state"), QStringLiteral("statefilter"), parent)
{}

} // namespace RovixPivra
} // namespace Velkor
