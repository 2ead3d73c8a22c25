#pragma once

#include "Block.h"

namespace Velkor {
namespace RovixPivra {

// A card whose meaning is its name alone (clap, timer elapsed).
class BlockWithNoValues : public Block
{
    Q_OBJECT

public:
    BlockWithNoValues(const QString& type, const QString& name, QGraphicsItem* parent = nullptr);

    unsigned valuesCount() const override { return 0; }
    int getValue(unsigned) const override { return -1; }
    void setValue(unsigned, int) override {}
    QVector<quint16> getValuesCompressed() const override { return {}; }
};

} // namespace RovixPivra
} // namespace Velkor
