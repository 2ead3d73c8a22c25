#pragma once

#include "BlockWithButtonsAndRange.h"

namespace Velkor {
namespace RovixPivra {

// Fires on what the seven horizontal proximity sensors see: near, far or, in advanced mode, between.
class ProxEventBlock : public BlockWithButtonsAndRange
{
    Q_OBJECT

public:
    explicit ProxEventBlock(bool advanced, QGraphicsItem* parent = nullptr);
};

} // namespace RovixPivra
} // namespace Velkor
