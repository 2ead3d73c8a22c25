#pragma once

#include "BlockWithButtons.h"

namespace Velkor {
namespace RovixPivra {

// Four three-state quarter rings, one per bit of the robot's state: the base of the state filter and
// of the set-state action.
class StateFilterBlock : public BlockWithButtons
{
    Q_OBJECT

public:
    StateFilterBlock(const QString& type, const QString& name, QGraphicsItem* parent = nullptr);

    bool isAdvancedBlock() const override { return true; }
};

} // namespace RovixPivra
} // namespace Velkor
