#pragma once

#include "BlockWithButtons.h"

namespace Velkor {
namespace RovixPivra {

// Fires on the robot's arrow buttons; in advanced mode also on a remote control's arrows or keypad.
class ArrowButtonsEventBlock : public BlockWithButtons
{
    Q_OBJECT

public:
    ArrowButtonsEventBlock(bool advanced, QGraphicsItem* parent = nullptr);

    unsigned valuesCount() const override { return 7; }
    int getValue(unsigned index) const override;
    void setValue(unsigned index, int value) override;
    QVector<quint16> getValuesCompressed() const override;
    bool isAnyAdvancedFeature() const override { return mode != 0; }
    void setAdvanced(bool advanced) override;

    void setMode(unsigned mode);
    void setButtonsPos(bool advanced);
    int getSelectedRCArrowButton() const;
    int getSelectedRCKeypadButton() const;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;

public slots:
    void ensureSingleRCArrowButtonSelected(int current = -1);
    void ensureSingleRCKeypadButtonSelected(int current = -1);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    int firstSelected(int first, int last) const;
    void ensureSingleSelected(int first, int last, int current);

    // The mode circles: arrow buttons, remote-control arrows, remote-control keypad.
    static const QRectF buttonPoses[3];

    bool advanced;
    unsigned mode = 0;
};

} // namespace RovixPivra
} // namespace Velkor
