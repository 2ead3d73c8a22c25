#pragma once

#include "Block.h"

class QGraphicsSvgItem;

namespace Velkor {
namespace RovixPivra {

// Fires on a tap; in advanced mode also when the robot is rolled or pitched to a chosen angle.
class AccEventBlock : public Block
{
    Q_OBJECT

public:
    AccEventBlock(bool advanced, QGraphicsItem* parent = nullptr);

    unsigned valuesCount() const override { return 2; }
    int getValue(unsigned index) const override;
    void setValue(unsigned index, int value) override;
    QVector<quint16> getValuesCompressed() const override;
    bool isAnyAdvancedFeature() const override;
    void setAdvanced(bool advanced) override;

    void setMode(unsigned mode);
    void setOrientation(int orientation);
    int orientationFromPos(const QPointF& pos, bool* ok = nullptr) const;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;

private:
    // Whether the advanced controls show; the card keeps no other record of it.
    bool isAdvanced() const;
    void showPictures();

    // The mode circles: tap, roll, pitch.
    static const QRectF buttonPoses[3];
    // Orientation steps per quarter turn.
    static const int resolution;

    unsigned mode = 0;
    int orientation = 0;
    QGraphicsSvgItem* simpleTap;
    QGraphicsSvgItem* advancedTap;
    QGraphicsSvgItem* quadrant;
    QGraphicsSvgItem* pitch;
    QGraphicsSvgItem* roll;
};

} // namespace RovixPivra
} // namespace Velkor
