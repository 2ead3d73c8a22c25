#pragma once

#include "BlockWithNoValues.h"

namespace Velkor {
namespace RovixPivra {

// Fires when the robot hears a clap.
class ClapEventBlock : public BlockWithNoValues
{
    Q_OBJECT

public:
    explicit ClapEventBlock(QGraphicsItem* parent = nullptr);
};

} // namespace RovixPivra
} // namespace Velkor
