/*
 * Adds two sensor thresholds, low and high, to a card of sensor buttons, shown in advanced mode as
 * a two-row slider over the sensor's range. Values after the buttons are low, then high.
 * valToPixel and pixelToVal convert between thresholds and horizontal offsets on a linear or
 * square-root scale, and a left press inside rangeRect drags the threshold of the row it hits.
 * Basic mode hides the slider, resets the thresholds to their defaults and caps each sensor
 * button's states; setAdvanced switches between the two modes. Indication LEDs, when present, show
 * each button's state through their opacity.
 */
#include "BlockWithButtonsAndRange.h"

#include "Style.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace Velkor {
namespace RovixPivra {

namespace {

// The range control maps values to horizontal offsets 23 to 169 from its left edge.
constexpr float pixelMargin = 23;
constexpr float pixelWidth = 146;

// Values picked with the mouse snap to a step that grows with the value, so that small values stay
// precise on the square-root scale.
int sqrtScaleStep(int value)
{
    static const int anchors[][2] = {{10, 1},   {100, 10},   {200, 20},   {500, 50},
                                     {750, 75}, {1000, 100}, {2000, 200}, {4000, 400}};
    // Takes the step of the anchor nearest to value; the strict < keeps the earlier anchor on a
    // tie, so 350 (150 from both 200 and 500) gets step 20, and anything past 4000 gets 400.
    int step = anchors[0][1];
    int distance = std::abs(value - anchors[0][0]);
    for (const auto& anchor : anchors) {
        if (std::abs(value - anchor[0]) < distance) {
            distance = std::abs(value - anchor[0]);
            step = anchor[1];
        }
    }
    return step;
}

} // namespace

// `range` caches upperBound − lowerBound for the scale conversions, and both thresholds start at
// their defaults.
BlockWithButtonsAndRange::BlockWithButtonsAndRange(const QString& type, const QString& name, bool up,
                                                   PixelToValModel model, int lowerBound, int upperBound,
                                                   int defaultLow, int defaultHigh, QColor lowColor,
                                                   QColor highColor, bool advanced, QGraphicsItem* parent)
    : BlockWithButtons(type, name, up, parent), pixelToValModel(model), lowerBound(lowerBound),
      upperBound(upperBound), range(upperBound - lowerBound), defaultLow(defaultLow),
      defaultHigh(defaultHigh), lowColor(lowColor), highColor(highColor), low(defaultLow), high(defaultHigh),
      advanced(advanced)
{}

unsigned BlockWithButtonsAndRange::valuesCount() const
{
    return unsigned(buttons.size()) + 2;
}

int BlockWithButtonsAndRange::getValue(unsigned index) const
{
    const unsigned n = unsigned(buttons.size());
    if (index < n)
        return buttons.at(int(index))->getValue();
    // Index n is low, and every index above n answers high.
    if (index == n)
        return low;
    return high;
}

void BlockWithButtonsAndRange::setValue(unsigned index, int value)
{
    const unsigned n = unsigned(buttons.size());
    // Thresholds come from files too; kept within the sensor's range, they stay values the robot can
    // compare with. Their order is not enforced: the generated condition copes with either.
    const int threshold = std::clamp(value, lowerBound, upperBound);
    // Button values are passed on unclamped; only the two thresholds go through the clamp.
    if (index < n)
        buttons.at(int(index))->setValue(value);
    else if (index == n)
        low = threshold;
    else
        high = threshold;
    update();
    emit contentChanged();
    // Refreshing here, not only on clicks, makes values set through this method show on the LEDs
    // as well.
    updateIndicationLEDsOpacity();
}

QVector<quint16> BlockWithButtonsAndRange::getValuesCompressed() const
{
    return {packedButtonStates(), quint16(low & 0xffff), quint16(high & 0xffff)};
}

bool BlockWithButtonsAndRange::isAnyValueSet() const
{
    // Only the buttons count: the thresholds always hold some value, so they never mark the card
    // as set.
    return std::any_of(buttons.begin(), buttons.end(),
                       [](const GeometryShapeButton* button) { return button->getValue() > 0; });
}

bool BlockWithButtonsAndRange::isAnyAdvancedFeature() const
{
    // Moved thresholds need advanced mode, since basic mode resets them; a negative
    // basicStateCountLimit means basic mode leaves the buttons unrestricted.
    if (low != defaultLow || high != defaultHigh)
        return true;
    if (basicStateCountLimit < 0)
        return false;
    // A state at or above the limit is one basic mode cannot reach, such as state 3 with a limit
    // of 3.
    return std::any_of(buttons.begin(), buttons.end(), [this](const GeometryShapeButton* button) {
        return button->getValue() >= basicStateCountLimit;
    });
}

void BlockWithButtonsAndRange::setAdvanced(bool advanced)
{
    if (advanced) {
        for (GeometryShapeButton* button : buttons)
            button->setStateCountLimit(-1);
    } else {
        // The slider is not drawn in basic mode, so the thresholds return to values that need no
        // slider.
        low = defaultLow;
        high = defaultHigh;
        if (basicStateCountLimit >= 0)
            for (GeometryShapeButton* button : buttons)
                button->setStateCountLimit(basicStateCountLimit);
    }
    this->advanced = advanced;
    update();
    emit contentChanged();
}

float BlockWithButtonsAndRange::valToPixel(float value) const
{
    // With bounds 0 and 4000, value 1000 gives f = 0.25; the square-root model turns it into 0.5
    // and offset 0.5·146 + 23 = 96, the linear one into 59.5. Clamping first keeps every result
    // within 23 to 169.
    float f = (std::min(float(upperBound), std::max(value, float(lowerBound))) - lowerBound) / float(range);
    if (pixelToValModel == PIXEL_TO_VAL_SQRT)
        f = std::sqrt(f);
    return f * pixelWidth + pixelMargin;
}

float BlockWithButtonsAndRange::pixelToVal(float pixel) const
{
    float p = pixel - pixelMargin;
    // Offsets left of the margin, and a NaN, which fails every comparison, count as 0.
    if (!(p > 0))
        p = 0;
    if (p > pixelWidth)
        p = pixelWidth;
    const float t = p / pixelWidth;
    const float s = float(range) * t;
    int v;
    int step;
    if (pixelToValModel == PIXEL_TO_VAL_LINEAR) {
        v = int(float(lowerBound) + s);
        step = 25;
    } else {
        // The square-root model squares t to invert valToPixel: offset 96 with bounds 0 and 4000
        // gives t = 0.5, v = 0.5·2000 = 1000, kept at 1000 by step 100.
        v = int(float(lowerBound) + t * s);
        step = sqrtScaleStep(v);
    }
    // Integer division drops v onto a multiple of the step, then the clamps keep it within the
    // bounds.
    int r = (v / step) * step;
    r = std::max(r, lowerBound);
    r = std::min(r, lowerBound + range);
    return float(r);
}

QRectF BlockWithButtonsAndRange::rangeRect() const
{
    // The slider in card coordinates: 192 wide, the top 48 pixels for high and the bottom 48 for
    // low.
    return QRectF(32, 100, 192, 96);
}

int BlockWithButtonsAndRange::pixelOffset(int value) const
{
    // Truncated to whole pixels, measured from the slider's left edge at x = 32.
    return int(valToPixel(float(value)));
}

bool BlockWithButtonsAndRange::anyButtonInState(int state) const
{
    return std::any_of(buttons.begin(), buttons.end(),
                       [state](const GeometryShapeButton* button) { return button->getValue() == state; });
}

void BlockWithButtonsAndRange::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                     QWidget* widget)
{
    Block::paint(painter, option, widget);
    RovixBody::drawBody(painter, 128, 128, up, bodyColor);
    if (!advanced)
        return;

    const int lowX = pixelOffset(low);
    const int highX = pixelOffset(high);
    // States 1, 2 and 3 of any button choose the bands drawn below; the pens repeat the strokes
    // addSensorButton gives those states.
    const bool near = anyButtonInState(1);
    const bool far = anyButtonInState(2);
    const bool between = anyButtonInState(3);
    auto pen = [](const QColor& color) {
        return QPen(color, 4, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin);
    };

    painter->setPen(pen(Style::unusedButtonStrokeColor));
    painter->setBrush(Qt::NoBrush);
    // The empty slider, both rows framed on the unused fill, goes under the bands.
    painter->fillRect(QRect(QPoint(32, 100), QPoint(223, 195)), Style::unusedButtonFillColor);
    painter->drawRect(QRect(QPoint(32, 100), QPoint(223, 147)));
    painter->drawRect(QRect(QPoint(32, 148), QPoint(223, 195)));

    // Near: the top row fills from the high marker to its right end.
    if (near) {
        painter->setPen(pen(Qt::red));
        const QRect band(QPoint(highX + 32, 100), QPoint(223, 147));
        painter->fillRect(band, highColor);
        painter->drawRect(band);
    }
    painter->setPen(pen(Qt::black));
    // Far: the bottom row fills from its left end to the low marker.
    if (far) {
        const QRect band(QPoint(32, 148), QPoint(lowX + 31, 195));
        painter->fillRect(band, lowColor);
        painter->drawRect(band);
    }
    painter->setPen(pen(QColor(128, 0, 0)));
    if (between) {
        QLinearGradient gradient(QPointF(highX + 32, 0), QPointF(lowX + 32, 0));
        gradient.setColorAt(0, highColor);
        gradient.setColorAt(1, lowColor);
        // The band straddles both rows; normalized() keeps it valid when low lies left of high.
        const QRect band = QRect(QPoint(highX + 32, 124), QPoint(lowX + 31, 171)).normalized();
        painter->fillRect(band, gradient);
        painter->drawRect(band);
    }

    painter->setPen(pen(Qt::black));
    painter->setBrush(Qt::white);
    if (near || between) {
        // The high marker sits in the top row with its tip pointing down at highX + 32.
        const QPoint marker[5] = {QPoint(highX + 55, 100), QPoint(highX + 9, 100), QPoint(highX + 9, 123),
                                  QPoint(highX + 32, 146), QPoint(highX + 55, 123)};
        painter->drawConvexPolygon(marker, 5);
    }
    if (far || between) {
        // The low marker sits in the bottom row with its tip pointing up at lowX + 32.
        const QPoint marker[5] = {QPoint(lowX + 32, 150), QPoint(lowX + 55, 173), QPoint(lowX + 55, 196),
                                  QPoint(lowX + 9, 196), QPoint(lowX + 9, 173)};
        painter->drawConvexPolygon(marker, 5);
    }
}

void BlockWithButtonsAndRange::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (!advanced) {
        Block::mousePressEvent(event);
        return;
    }
    if (event->button() == Qt::LeftButton) {
        // Whether the press hit the slider decides whether later moves drag a threshold or go to
        // the card; a hit applies the press position at once.
        lastPressedInRange = rangeRect().contains(event->pos());
        if (lastPressedInRange)
            mouseMoveEvent(event);
    } else {
        lastPressedInRange = false;
    }
}

void BlockWithButtonsAndRange::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!advanced || !lastPressedInRange) {
        Block::mouseMoveEvent(event);
        return;
    }
    const QPointF d = event->pos() - QPointF(32, 100);
    if ((event->buttons() & Qt::LeftButton) && rangeRect().contains(event->pos())) {
        const int v = int(pixelToVal(float(d.x())));
        if (d.y() >= 48) {
            // Low is capped at the top snapped value and pushes high up; moving high pushes low
            // down, so after any drag low stays at or below high.
            low = std::min(v, int(pixelToVal(192 - pixelMargin)));
            high = std::max(low, high);
        } else {
            high = std::max(v, int(pixelToVal(pixelMargin)));
            low = std::min(low, high);
        }
        update();
        emit contentChanged();
        return;
    }
    // Leaving the control sideways pins the threshold to its end of the scale, which the snapping
    // inside the control cannot always reach.
    if (d.y() < 48 && d.x() >= 192) {
        high = upperBound;
        update();
        emit contentChanged();
    }
    if (d.y() >= 48 && d.x() <= 0) {
        low = lowerBound;
        update();
        emit contentChanged();
    }
}

void BlockWithButtonsAndRange::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    // Skips Block's own release handling and emits one undo checkpoint per release, so a drag
    // through many thresholds undoes in one step.
    QGraphicsObject::mouseReleaseEvent(event);
    emit undoCheckpoint();
}

QGraphicsItem* BlockWithButtonsAndRange::createIndicationLED(int x, int y)
{
    // A 24-pixel disc centred on (x, y), fading from red at the centre to transparent at its rim.
    auto* led = new QGraphicsEllipseItem(x - 12, y - 12, 24, 24, this);
    QRadialGradient gradient(QPointF(x, y), 12);
    gradient.setColorAt(0, Qt::red);
    gradient.setColorAt(1, Qt::transparent);
    led->setBrush(gradient);
    led->setPen(Qt::NoPen);
    return led;
}

void BlockWithButtonsAndRange::addSensorButton(const QPointF& pos, qreal rotation)
{
    // A 32-pixel square centred on pos, so the rotation turns it about its centre; paint reads its
    // three added states as near, far and between.
    auto* button =
        new GeometryShapeButton(QRectF(-16, -16, 32, 32), GeometryShapeButton::BUTTON_RECTANGLE, this,
                                Style::unusedButtonFillColor, Style::unusedButtonStrokeColor);
    button->addState(Qt::white, Qt::red);
    button->addState(Qt::black, Qt::black);
    button->addState(Qt::darkGray, QColor(128, 0, 0));
    button->setPos(pos);
    button->setRotation(rotation);
    // Outside advanced mode the button starts capped, as setAdvanced(false) would cap it.
    if (!advanced)
        button->setStateCountLimit(basicStateCountLimit);
    buttons.append(button);
    // Each click marks the card changed, emits an undo checkpoint and refreshes the LEDs, in that
    // order.
    connect(button, &GeometryShapeButton::stateChanged, this, &Block::contentChanged);
    connect(button, &GeometryShapeButton::stateChanged, this, &Block::undoCheckpoint);
    connect(button, &GeometryShapeButton::stateChanged, this,
            &BlockWithButtonsAndRange::updateIndicationLEDsOpacity);
}

void BlockWithButtonsAndRange::updateIndicationLEDsOpacity()
{
    // LED i belongs to button i, so nothing changes unless both lists have the same length.
    if (indicationLEDs.isEmpty() || indicationLEDs.size() != buttons.size())
        return;
    for (int i = 0; i < buttons.size(); ++i) {
        // State 1 lights the LED fully, 3 half, 0 and 2 not at all; any other value leaves its
        // opacity as it was.
        switch (buttons.at(i)->getValue()) {
        case 0:
        case 2:
            indicationLEDs.at(i)->setOpacity(0.0);
            break;
        case 1:
            indicationLEDs.at(i)->setOpacity(1.0);
            break;
        case 3:
            indicationLEDs.at(i)->setOpacity(0.5);
            break;
        default:
            break;
        }
    }
}

} // namespace RovixPivra
} // namespace Velkor
