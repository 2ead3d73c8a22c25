#pragma once

#include "BlockWithNoValues.h"

namespace Velkor {
namespace RovixPivra {

// Fires when the timer started by a timer action runs out.
class TimeoutEventBlock : public BlockWithNoValues
{
    Q_OBJECT

public:
    explicit TimeoutEventBlock(QGraphicsItem* parent = nullptr);

    bool isAdvancedBlock() const override { return true; }
};

} // namespace RovixPivra
} // namespace Velkor
