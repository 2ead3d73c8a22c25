#pragma once

#include "BlockWithButtonsAndRange.h"

namespace Velkor {
namespace RovixPivra {

// Fires on what the two ground sensors see: light, dark or, in advanced mode, between.
class ProxGroundEventBlock : public BlockWithButtonsAndRange
{
    Q_OBJECT

public:
    explicit ProxGroundEventBlock(bool advanced, QGraphicsItem* parent = nullptr);
};

} // namespace RovixPivra
} // namespace Velkor
