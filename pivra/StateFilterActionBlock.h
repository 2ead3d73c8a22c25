#pragma once

#include "StateFilterBlock.h"

namespace Velkor {
namespace RovixPivra {

// Sets or clears bits of the robot state when the row fires.
class StateFilterActionBlock : public StateFilterBlock
{
    Q_OBJECT

public:
    explicit StateFilterActionBlock(QGraphicsItem* parent = nullptr);
};

} // namespace RovixPivra
} // namespace Velkor
