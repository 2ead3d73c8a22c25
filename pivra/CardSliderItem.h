#pragma once

#include "CardSlider.h"

#include <QGraphicsObject>
#include <QPointer>

class QGraphicsProxyWidget;

namespace Velkor::RovixPivra {

// A slider on a card, drawn in the scene. A program holds thousands of them,
// so each is an item that keeps its value and draws itself as its slider
// widget would (through one hidden widget per look, shared by all). The
// widget itself exists only while the slider is in use: from the pointer's
// entry (or a press) until the pointer has left, the gesture has ended and
// the widget has lost the keyboard focus. Its signals are those of the widget.
// The keyboard reaches it through the scene's order of card controls; it
// hands the keyboard on to its widget, marks itself while it holds it, and
// tells assistive technology its name and value (CardSliderAccessible).
class CardSliderItem : public QGraphicsObject
{
    Q_OBJECT

public:
    // A slider of the given range, size and style sheet; its value starts at
    // the minimum.
    CardSliderItem(Qt::Orientation orientation, int minimum, int maximum, const QSizeF& size,
                   const QString& styleSheet, QGraphicsItem* parent);

    int value() const { return current; }
    // Clamped into the range; valueChanged when the value changes.
    void setValue(int value);
    int minimumValue() const { return minimum; }
    int maximumValue() const { return maximum; }
    // A value set on behalf of the user, as one edit.
    void editValue(int value);

    // What the slider sets, for assistive technology.
    QString accessibleName() const { return name; }
    void setAccessibleName(const QString& accessibleName);
    // Whether the keyboard is on the slider (on the item or its widget).
    bool hasKeyboard() const;

    // The slider widget, created if it is not there; gone again once unused.
    CardSlider* widget();
    // The widget if it exists right now, without creating it.
    CardSlider* widgetIfShown() const { return slider; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void valueChanged(int value);
    void editStarted();
    void editFinished();

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A press that reached the item (no pointer entry came first) and the
    // rest of its gesture go to the widget.
    void forward(QGraphicsSceneMouseEvent* event);
    void releaseWidgetLater();
    void releaseWidgetIfUnused();
    void keyboardChanged();

    Qt::Orientation orientation;
    int minimum;
    int maximum;
    QSizeF size;
    QString styleSheet;
    QString name;
    int current;
    bool hovered = false;
    int openEdits = 0;
    QPointer<CardSlider> slider;
    QGraphicsProxyWidget* proxy = nullptr;
};

} // namespace Velkor::RovixPivra
