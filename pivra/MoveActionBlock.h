#pragma once

#include "Block.h"

class QTimeLine;

namespace Velkor {
namespace RovixPivra {

class CardSliderItem;

// Sets the speed of the two motors, each with a vertical slider, and shows the resulting motion.
class MoveActionBlock : public Block
{
    Q_OBJECT

public:
    explicit MoveActionBlock(QGraphicsItem* parent = nullptr);

    unsigned valuesCount() const override { return 2; }
    int getValue(unsigned index) const override;
    void setValue(unsigned index, int value) override;
    QVector<quint16> getValuesCompressed() const override;

public slots:
    void valueChangeDetected();
    void frameChanged(int frame);

private:
    QList<CardSliderItem*> sliders;
    QTimeLine* timeLine;
    RovixBody* body;
};

} // namespace RovixPivra
} // namespace Velkor
