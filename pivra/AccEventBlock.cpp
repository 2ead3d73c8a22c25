/*
 * Card for the accelerometer event: a tap in basic or advanced form, or, when advanced, a roll or
 * pitch angle. Value 0 is the mode (0 tap, 1 roll, 2 pitch) and value 1 the orientation, in
 * 15-degree steps from -6 to 6. A click on a mode circle changes the mode, and presses and drags
 * inside the quadrant set the orientation. Block ends that drag on release and emits one undo
 * checkpoint for it. Whether the card is advanced is recorded only by which tap picture is
 * visible.
 */
#include "AccEventBlock.h"

#include "ModeCircles.h"
#include "SharedPictures.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSvgItem>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace Velkor {
namespace RovixPivra {

const QRectF AccEventBlock::buttonPoses[3] = {QRectF(32, 200, 40, 40), QRectF(108, 200, 40, 40),
                                              QRectF(184, 200, 40, 40)};
const int AccEventBlock::resolution = 6;

AccEventBlock::AccEventBlock(bool advanced, QGraphicsItem* parent)
    : Block(QStringLiteral("event"), QStringLiteral("acc"), parent),
      simpleTap(newPictureItem(QStringLiteral(":/images/pivra_block_acc_tap_simple.svgz"), this)),
      advancedTap(newPictureItem(QStringLiteral(":/images/pivra_block_acc_tap_advanced.svgz"), this)),
      quadrant(newPictureItem(QStringLiteral(":/images/pivra_block_acc_quadrant.svgz"), this)),
      pitch(newPictureItem(QStringLiteral(":/images/pivra_block_acc_pitch.svgz"), this)),
      roll(newPictureItem(QStringLiteral(":/images/pivra_block_acc_roll.svgz"), this))
{
    // Roll and pitch pictures turn around the centre of the 256-wide card.
    pitch->setTransformOriginPoint(128, 128);
    roll->setTransformOriginPoint(128, 128);
    simpleTap->setVisible(!advanced);
    advancedTap->setVisible(advanced);
    quadrant->setVisible(false);
    pitch->setVisible(false);
    roll->setVisible(false);
}

bool AccEventBlock::isAdvanced() const
{
    // isVisibleTo answers relative to the card, so the result holds even while the card itself is
    // hidden.
    return !simpleTap->isVisibleTo(this);
}

int AccEventBlock::getValue(unsigned index) const
{
    return index == 0 ? int(mode) : orientation;
}

void AccEventBlock::setValue(unsigned index, int value)
{
    if (index == 0) {
        setMode(unsigned(value));
        return;
    }
    // In tap mode the orientation stays 0; a tilt read from a file is kept within a quarter turn.
    if (mode != 0)
        setOrientation(std::clamp(value, -resolution, resolution));
}

QVector<quint16> AccEventBlock::getValuesCompressed() const
{
    // Orientation sits above the two mode bits, cut to 16 bits: orientation 3 in pitch mode gives
    // 3<<2|2 = 14; a negative orientation wraps through unsigned, so -2 in roll mode gives 0xFFF9.
    return {quint16((unsigned(orientation) << 2) | mode)};
}

bool AccEventBlock::isAnyAdvancedFeature() const
{
    return isAdvanced() && mode != 0;
}

void AccEventBlock::setAdvanced(bool advanced)
{
    // Must run before the pictures change, since setMode refuses once isAdvanced reads false.
    if (!advanced)
        setMode(0);
    simpleTap->setVisible(!advanced);
    advancedTap->setVisible(advanced);
    update();
}

void AccEventBlock::setMode(unsigned mode)
{
    // Refused on a basic card, so a mode read from a file is dropped there; switching between roll
    // and pitch keeps the orientation.
    if (!isAdvanced() || mode == this->mode || mode > 2)
        return;
    this->mode = mode;
    // Back to tap: the angle and both pictures return to level, without marking a change for undo.
    if (mode == 0) {
        pitch->setRotation(0);
        roll->setRotation(0);
        orientation = 0;
    }
    showPictures();
    update();
    emit contentChanged();
}

void AccEventBlock::showPictures()
{
    advancedTap->setVisible(mode == 0);
    quadrant->setVisible(mode != 0);
    pitch->setVisible(mode == 2);
    roll->setVisible(mode == 1);
}

void AccEventBlock::setOrientation(int orientation)
{
    if (orientation == this->orientation)
        return;
    this->orientation = orientation;
    // Each step is 15 degrees, negated for the picture: orientation 2 rotates by -30, orientation
    // -6 by 90.
    pitch->setRotation(orientation * -90 / resolution);
    roll->setRotation(orientation * -90 / resolution);
    update();
    emit contentChanged();
    // Marks a change so that the release ending a value drag emits an undo checkpoint.
    setChangedFlag();
}

int AccEventBlock::orientationFromPos(const QPointF& pos, bool* ok) const
{
    // Measured from the card's centre with y flipped so that up is positive; subtracting a quarter
    // turn makes straight up 0, the left side positive and the right negative.
    const QPointF d = pos - QPointF(128, 128);
    // Adding 0.0 turns -0.0 into +0.0, so that a position level with the centre on the left reads a
    // quarter turn like its mirror on the right instead of falling off the far side of atan2.
    const double a = std::atan2(-d.y() + 0.0, d.x()) - M_PI / 2;
    // Half a step past a quarter turn either way, so ±6 get as wide a band as the other steps; the
    // lower half of the card lies outside.
    const double limit = M_PI / 2 * (1 + 1.0 / (2 * resolution));
    // Worked: a point 50 above the centre gives a = 0 and step 0; a point level on the right gives
    // -pi/2, scaled by 12/pi to -6.
    const bool inside = std::hypot(d.x(), d.y()) <= 124 && a > -limit && a < limit;
    if (ok)
        *ok = inside;
    if (!inside)
        return 0;
    return int(std::lround(a * 2 * resolution / M_PI));
}

void AccEventBlock::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Block::paint(painter, option, widget);
    // Mode circles are painted only on an advanced card.
    if (!isAdvanced())
        return;
    ModeCircles::paint(painter, buttonPoses, mode);
}

void AccEventBlock::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // A click on a mode circle records an undo checkpoint even when the mode stays the same.
        const int circle = ModeCircles::at(buttonPoses, event->pos());
        if (circle >= 0) {
            setMode(unsigned(circle));
            emit undoCheckpoint();
            return;
        }
    }
    bool inside = false;
    const int value = orientationFromPos(event->pos(), &inside);
    // In roll or pitch mode a press inside the quadrant sets the angle and starts a value drag
    // instead of dragging the card.
    if (mode != 0 && inside) {
        clearChangedFlag();
        setOrientation(value);
        valueDragging = true;
        return;
    }
    Block::mousePressEvent(event);
}

void AccEventBlock::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!valueDragging) {
        Block::mouseMoveEvent(event);
        return;
    }
    bool inside = false;
    const int value = orientationFromPos(event->pos(), &inside);
    // Positions outside the quadrant keep the last angle.
    if (inside)
        setOrientation(value);
}

} // namespace RovixPivra
} // namespace Velkor
