/*
 * The set-state action card: a StateFilterBlock of type action named setstate.
 */
#include "StateFilterActionBlock.h"

namespace Velkor {
namespace RovixPivra {

StateFilterActionBlock::StateFilterActionBlock(QGraphicsItem* parent)
    : StateFilterBlock(QStringLiteral("action"), QStringLiteral("setstate"), parent)
{}

} // namespace RovixPivra
} // namespace Velkor
