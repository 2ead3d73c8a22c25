#pragma once

#include "ColorActionBlock.h"

namespace Velkor {
namespace RovixPivra {

// The colour of the LEDs on top of the robot.
class TopColorActionBlock : public ColorActionBlock
{
    Q_OBJECT

public:
    explicit TopColorActionBlock(QGraphicsItem* parent = nullptr);
};

} // namespace RovixPivra
} // namespace Velkor
