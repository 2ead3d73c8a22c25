#pragma once

#include "ColorActionBlock.h"

namespace Velkor {
namespace RovixPivra {

// The colour of the LEDs under the robot.
class BottomColorActionBlock : public ColorActionBlock
{
    Q_OBJECT

public:
    explicit BottomColorActionBlock(QGraphicsItem* parent = nullptr);
};

} // namespace RovixPivra
} // namespace Velkor
