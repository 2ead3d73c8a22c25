#pragma once

#include "StateFilterBlock.h"

namespace Velkor {
namespace RovixPivra {

// Narrows when a row fires to the robot states whose bits match.
class StateFilterCheckBlock : public StateFilterBlock
{
    Q_OBJECT

public:
    explicit StateFilterCheckBlock(QGraphicsItem* parent = nullptr);
};

} // namespace RovixPivra
} // namespace Velkor
