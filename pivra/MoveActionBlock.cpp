/*
 * Builds the motor card: two vertical sliders running from -10 to 10 steps, a small robot picture,
 * and a timeline that replays the motion. Each slider change restarts the animation, whose frames
 * move the robot from the card centre along a line or an arc. Values leave the card in motor-speed
 * units (a step times 50) or packed into one 16-bit word.
 */
#include "MoveActionBlock.h"

#include "CardSliderItem.h"
#include "SharedPictures.h"

#include <QGraphicsSvgItem>
#include <QTimeLine>
#include <cmath>

namespace Velkor {
namespace RovixPivra {

namespace {

// A slider step is this many units of motor speed.
constexpr int speedPerStep = 50;

} // namespace

MoveActionBlock::MoveActionBlock(QGraphicsItem* parent)
    : Block(QStringLiteral("action"), QStringLiteral("move"), parent), timeLine(new QTimeLine(2000, this))
{
    newPictureItem(QStringLiteral(":/images/pivra_background_motor.svgz"), this);

    for (int i = 0; i < 2; ++i) {
        auto* slider = new CardSliderItem(
            Qt::Vertical, -10, 10, QSizeF(48, 226),
            QStringLiteral("QSlider { border: 0px; padding: 0px; background: transparent; }"
                           "QSlider::groove:vertical { border: none; background: transparent; }"
                           "QSlider::handle:vertical { background: transparent; border: 4px solid black; "
                           "height: 40px; margin: 0px; }"),
            this);
        slider->setValue(0);
        slider->setPos(i == 0 ? 10 : 198, 15);
        slider->setAccessibleName(
            Block::tr("%1: %2").arg(getTranslatedName(), i == 0 ? Block::tr("left") : Block::tr("right")));
        sliders.append(slider);

        connect(slider, &CardSliderItem::valueChanged, this, &MoveActionBlock::valueChangeDetected);
        connect(slider, &CardSliderItem::valueChanged, this, &Block::contentChanged);
        // One edit of the user, whatever the gesture, makes at most one undo step.
        connect(slider, &CardSliderItem::editStarted, this, &Block::clearChangedFlag);
        connect(slider, &CardSliderItem::valueChanged, this, &Block::setChangedFlag);
        connect(slider, &CardSliderItem::editFinished, this, &Block::emitUndoCheckpointAndClearIfChanged);
    }

    body = new RovixBody(this, Qt::white, -70, false);
    body->setPos(128, 128);
    body->setScale(0.2);

    timeLine->setFrameRange(0, 150);
    timeLine->setEasingCurve(QEasingCurve::Linear);
    timeLine->setLoopCount(1);
    connect(timeLine, &QTimeLine::frameChanged, this, &MoveActionBlock::frameChanged);
}

int MoveActionBlock::getValue(unsigned index) const
{
    if (index >= 2)
        return -1;
    // E.g. a slider at -3 gives -150.
    return sliders.at(int(index))->value() * speedPerStep;
}

void MoveActionBlock::setValue(unsigned index, int value)
{
    if (index < 2)
        sliders.at(int(index))->setValue(value / speedPerStep);
}

QVector<quint16> MoveActionBlock::getValuesCompressed() const
{
    // Each step is shifted by 10 into 0..20 so that it fits a byte, left in the high byte and
    // right in the low one. E.g. left 3 and right -2 give (13 << 8) | 8 = 3336.
    return {quint16(((sliders.at(0)->value() + 10) << 8) | (sliders.at(1)->value() + 10))};
}

void MoveActionBlock::valueChangeDetected()
{
    // Stopping first makes the next start play from frame 0 even while an earlier run is still
    // going.
    timeLine->stop();
    timeLine->start();
}

void MoveActionBlock::frameChanged(int frame)
{
    // l and r are the step times 3, so full speed is 30. t reaches only 0.75, because frames end
    // at 150 and the divisor is 200.
    const double l = sliders.at(0)->value() * 0.06 * speedPerStep;
    const double r = sliders.at(1)->value() * 0.06 * speedPerStep;
    const double t = frame / 200.0;
    const double rotation = 3.0 * (l - r) * t;
    body->setRotation(rotation);
    // For equal speeds the robot moves in a straight line, with positive speeds moving it up the
    // scene.
    if (std::fabs(r - l) < 0.001) {
        body->setPos(128, 128 + (l + r) * -1.2 * t);
    } else {
        // Different wheel speeds drive the robot round a circle whose radius grows as they get closer.
        const double radius = (l + r) * -23.5 / (r - l);
        // Turns the rotation into radians using 3.14, with the sign flipped.
        const double phi = -3.14 * rotation / 180;
        body->setPos(128 + radius * (1 - std::cos(phi)), 128 + radius * std::sin(phi));
    }
}

} // namespace RovixPivra
} // namespace Velkor
