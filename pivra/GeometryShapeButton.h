/*
 * Declares a graphics object whose value is an index into its list of brush and pen colour pairs.
 * The shape kind and rect are fixed at construction, and boundingRect returns that rect as it is.
 */
#pragma once

#include <QColor>
#include <QGraphicsObject>
#include <QList>
#include <QPair>

namespace Velkor {
namespace RovixPivra {

// A clickable shape inside a card that cycles through coloured states; its state is a card value.
class GeometryShapeButton : public QGraphicsObject
{
    Q_OBJECT

public:
    enum ButtonType
    {
        BUTTON_CIRCLE = 0,
        BUTTON_TRIANGLE = 1,
        BUTTON_RECTANGLE = 2,
        BUTTON_QUARTER_RING = 3
    };

    GeometryShapeButton(QRectF rect, ButtonType type, QGraphicsItem* parent, const QColor& brushColor,
                        const QColor& penColor);

    int valuesCount() const { return colors.size(); }
    int getValue() const { return curState; }
    void setValue(int value);
    void setStateCountLimit(int limit);
    void addState(const QColor& brushColor, const QColor& penColor);

    QRectF boundingRect() const override { return rect; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;

signals:
    void stateChanged();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    ButtonType buttonType;
    QRectF rect;
    // -1 means no limit, and only a positive value narrows the click cycle.
    int stateCountLimit = -1;
    // Index into colors; the pair from the constructor is state 0.
    int curState = 0;
    QList<QPair<QColor, QColor>> colors;
};

} // namespace RovixPivra
} // namespace Velkor
