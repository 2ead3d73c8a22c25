/*
 * A timer action card whose value is a duration in milliseconds, up to 4000, set by clicking or
 * dragging on a round dial. Each change through setDuration repaints the card, emits
 * contentChanged and restarts a QTimeLine of that length. Each frame of the time line repaints the
 * card, so paint can draw the remaining time as a red pie over the blue duration pie. The hand
 * points at the duration's angle, one full turn being 4000 ms.
 */
#include "TimerActionBlock.h"

#include "SharedPictures.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSvgItem>
#include <QPainter>
#include <QTimeLine>
#include <algorithm>
#include <cmath>

namespace Velkor {
namespace RovixPivra {

namespace {

// A full turn of the dial.
constexpr int maxDuration = 4000;
// The time line moves one frame per 40 ms, so 4000 ms gives frames 0 to 100.
constexpr int msPerFrame = 40;
const QPointF dialCentre(128, 136);
constexpr double dialRadius = 70;

// Degrees clockwise from twelve o'clock for a duration, a full turn being the longest duration.
float angleOf(int duration)
{
    // Example: 1000 ms gives a quarter turn, 90 degrees.
    const float radians = float(duration) * 2 * float(M_PI) / maxDuration;
    return radians * 180 / float(M_PI);
}

} // namespace

TimerActionBlock::TimerActionBlock(QGraphicsItem* parent)
    : Block(QStringLiteral("action"), QStringLiteral("timer"), parent),
      timeLine(new QTimeLine(int(duration), this))
{
    newPictureItem(QStringLiteral(":/images/timer.svgz"), this);
    timeLine->setFrameRange(0, int(duration) / msPerFrame);
    timeLine->setEasingCurve(QEasingCurve::Linear);
    timeLine->setLoopCount(1);
    connect(timeLine, &QTimeLine::frameChanged, this, &TimerActionBlock::frameChanged);
}

int TimerActionBlock::getValue(unsigned) const
{
    // Every index reads the same duration.
    return int(duration);
}

void TimerActionBlock::setValue(unsigned, int value)
{
    // The dial shows at most one turn, and the robot's timer takes a 16-bit period.
    setDuration(unsigned(std::clamp(value, 0, maxDuration)));
}

QVector<quint16> TimerActionBlock::getValuesCompressed() const
{
    // Durations set through setValue or the dial are at most 4000, so the low 16 bits hold them
    // whole.
    return {quint16(duration & 0xffff)};
}

void TimerActionBlock::setDuration(unsigned duration)
{
    if (duration == this->duration)
        return;
    this->duration = duration;
    update();
    emit contentChanged();
    setChangedFlag();
    // Stopping first makes each change restart the count-down from its full length.
    timeLine->stop();
    // A zero duration has nothing to run down; the time line keeps its previous length.
    if (duration == 0)
        return;
    timeLine->setDuration(int(duration));
    timeLine->setFrameRange(0, int(duration) / msPerFrame);
    timeLine->start();
}

unsigned TimerActionBlock::durationFromPos(const QPointF& pos, bool* ok) const
{
    const QPointF d = pos - dialCentre;
    const bool inside = std::hypot(d.x(), d.y()) <= dialRadius;
    if (ok)
        *ok = inside;
    if (!inside)
        return 0;
    // Quarter-second steps clockwise from twelve o'clock.
    const double steps = (std::atan2(-d.x(), d.y()) + M_PI) * 4 / (2 * M_PI) * 4;
    return unsigned(std::lround(steps) * 1000 * 0.25);
}

void TimerActionBlock::frameChanged(int)
{
    update();
}

void TimerActionBlock::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Block::paint(painter, option, widget);
    painter->setBrush(Qt::white);
    painter->drawEllipse(QRectF(56, 64, 144, 144));

    const QRectF pieRect(78, 86, 100, 100);
    const float angle = angleOf(int(duration));
    if (duration > 0) {
        painter->setBrush(Qt::darkBlue);
        // Qt pie angles are in sixteenths of a degree: 1440 is 90 degrees, which is twelve
        // o'clock, and a negative span sweeps clockwise.
        painter->drawPie(pieRect, 1440, -int(angle * 16));
    }
    if (duration > 0 && timeLine->state() == QTimeLine::Running) {
        painter->setBrush(Qt::red);
        // The red pie shrinks as frames pass. At frame 50 of a 4000 ms run it covers 4000 - 40 *
        // 50 = 2000 ms, half a turn.
        painter->drawPie(pieRect, 1440,
                         -int(angleOf(int(duration) - msPerFrame * timeLine->currentFrame()) * 16));
    }

    painter->save();
    painter->translate(dialCentre);
    // The hand is drawn along +x. Rotating by angle - 90 makes it point at twelve o'clock for zero
    // and turn clockwise with the duration.
    painter->rotate(angle - 90);
    painter->setBrush(Qt::white);
    painter->setPen(QPen(Qt::black, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF hand[5] = {QPointF(0, 5), QPointF(35, 12), QPointF(60, 0), QPointF(35, -12),
                             QPointF(0, -5)};
    painter->drawConvexPolygon(hand, 5);
    painter->setBrush(Qt::lightGray);
    painter->drawEllipse(QRectF(-10, -10, 20, 20));
    painter->restore();
}

void TimerActionBlock::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    bool inside = false;
    const unsigned value = durationFromPos(event->pos(), &inside);
    if (event->button() != Qt::LeftButton || !inside) {
        Block::mousePressEvent(event);
        return;
    }
    // The flag is cleared before setting, so afterwards it shows only whether this press changed
    // the value, since setDuration sets it only on a change.
    clearChangedFlag();
    setDuration(value);
    valueDragging = true;
}

void TimerActionBlock::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!valueDragging) {
        Block::mouseMoveEvent(event);
        return;
    }
    bool inside = false;
    const unsigned value = durationFromPos(event->pos(), &inside);
    // Positions outside the dial are ignored rather than clamped to its edge.
    if (inside)
        setDuration(value);
}

} // namespace RovixPivra
} // namespace Velkor
