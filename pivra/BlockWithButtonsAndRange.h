#pragma once

#include "BlockWithButtons.h"

namespace Velkor {
namespace RovixPivra {

// A buttons card with a two-threshold range control, shown and active in advanced mode. Its values
// are the button states followed by the low and the high threshold.
class BlockWithButtonsAndRange : public BlockWithButtons
{
    Q_OBJECT

public:
    enum PixelToValModel
    {
        PIXEL_TO_VAL_LINEAR = 0,
        PIXEL_TO_VAL_SQRT = 1
    };

    BlockWithButtonsAndRange(const QString& type, const QString& name, bool up, PixelToValModel model,
                             int lowerBound, int upperBound, int defaultLow, int defaultHigh, QColor lowColor,
                             QColor highColor, bool advanced, QGraphicsItem* parent = nullptr);

    unsigned valuesCount() const override;
    int getValue(unsigned index) const override;
    void setValue(unsigned index, int value) override;
    QVector<quint16> getValuesCompressed() const override;
    bool isAnyValueSet() const override;
    bool isAnyAdvancedFeature() const override;
    void setAdvanced(bool advanced) override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;

    float valToPixel(float value) const;
    float pixelToVal(float pixel) const;
    QRectF rangeRect() const;

public slots:
    void updateIndicationLEDsOpacity();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

    QGraphicsItem* createIndicationLED(int x, int y);
    // Appends a square sensor button with the states ignored, near, far and between.
    void addSensorButton(const QPointF& pos, qreal rotation = 0);

    const PixelToValModel pixelToValModel;
    const int lowerBound;
    const int upperBound;
    const int range;
    const int defaultLow;
    const int defaultHigh;
    const QColor lowColor;
    const QColor highColor;
    int low;
    int high;
    int basicStateCountLimit = -1;
    bool lastPressedInRange = false;
    bool advanced;
    QList<QGraphicsItem*> indicationLEDs;

private:
    int pixelOffset(int value) const;
    bool anyButtonInState(int state) const;
};

} // namespace RovixPivra
} // namespace Velkor
