#pragma once

#include "BlockWithBody.h"

namespace Velkor {
namespace RovixPivra {

class CardSliderItem;

// Sets the colour of the top or bottom LEDs with three sliders, red, green and blue.
class ColorActionBlock : public BlockWithBody
{
    Q_OBJECT

public:
    ColorActionBlock(QGraphicsItem* parent, bool top);

    unsigned valuesCount() const override { return 3; }
    int getValue(unsigned index) const override;
    void setValue(unsigned index, int value) override;
    QVector<quint16> getValuesCompressed() const override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;

public slots:
    void valueChangeDetected();

private:
    QList<CardSliderItem*> sliders;
};

} // namespace RovixPivra
} // namespace Velkor
