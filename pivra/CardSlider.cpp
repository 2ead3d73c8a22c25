#include "CardSlider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace Velkor::RovixPivra {

namespace {

// How long a key gesture waits after a release for a press of the same key.
// A held key repeats as a release and a press with the same time; on X11
// Qt marks such a release as a repeat only when the press has already been
// read from the display connection (another thread reads it), so some
// repeat releases come unmarked, with their press a moment later: at most a
// few milliseconds, sometimes after the next pass of the event loop. Far
// less than anyone takes to reach for another control after letting go.
constexpr std::chrono::milliseconds repeatPressWait{100};

} // namespace

CardSlider::CardSlider(Qt::Orientation orientation) : QSlider(orientation)
{
    releaseWait.setSingleShot(true);
    releaseWait.setInterval(repeatPressWait);
    connect(&releaseWait, &QTimer::timeout, this, &CardSlider::finishKeyEdit);
}

void CardSlider::startEdit()
{
    if (openEdits++ == 0)
        emit editStarted();
}

void CardSlider::finishEdit()
{
    if (openEdits > 0 && --openEdits == 0)
        emit editFinished();
}

void CardSlider::mousePressEvent(QMouseEvent* event)
{
    finishReleasedKeyEdit();
    const bool firstButton = event->buttons() == event->button();
    // A gesture whose release never came (its grab was taken away) ends
    // before the next one starts.
    if (firstButton && mouseEdit) {
        mouseEdit = false;
        finishEdit();
    }
    if (mouseEdit || !firstButton) {
        QSlider::mousePressEvent(event);
        return;
    }
    mouseEdit = true;
    startEdit();
    QSlider::mousePressEvent(event);
    if (!event->isAccepted()) {
        mouseEdit = false;
        finishEdit();
    }
}

void CardSlider::mouseReleaseEvent(QMouseEvent* event)
{
    QSlider::mouseReleaseEvent(event);
    if (mouseEdit && event->buttons() == Qt::NoButton) {
        mouseEdit = false;
        finishEdit();
    }
}

void CardSlider::keyPressEvent(QKeyEvent* event)
{
    if (releaseWait.isActive()) {
        releaseWait.stop();
        if (!continuesHeldKey(*event))
            finishKeyEdit();
    }
    if (!keyEdit) {
        keyEdit = true;
        startEdit();
    }
    QSlider::keyPressEvent(event);
}

// A press of the key just released that is a repeat: marked as one, or with
// the release's time (the window system's, in milliseconds; synthesized
// events may have none).
bool CardSlider::continuesHeldKey(const QKeyEvent& press) const
{
    return press.key() == releasedKey &&
           (press.isAutoRepeat() || (press.timestamp() != 0 && press.timestamp() == releasedAt));
}

// A held key repeats as releases and presses; only its real release, one
// that no press of the same key follows at once, ends the gesture.
void CardSlider::keyReleaseEvent(QKeyEvent* event)
{
    QSlider::keyReleaseEvent(event);
    if (!keyEdit || event->isAutoRepeat())
        return;
    releasedKey = event->key();
    releasedAt = event->timestamp();
    releaseWait.start();
}

// A release that goes elsewhere (the key moved the keyboard away) must not
// leave the gesture open.
void CardSlider::focusOutEvent(QFocusEvent* event)
{
    finishKeyEdit();
    QSlider::focusOutEvent(event);
}

void CardSlider::finishReleasedKeyEdit()
{
    if (releaseWait.isActive())
        finishKeyEdit();
}

void CardSlider::finishKeyEdit()
{
    releaseWait.stop();
    if (keyEdit) {
        keyEdit = false;
        finishEdit();
    }
}

void CardSlider::wheelEvent(QWheelEvent* event)
{
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    finishReleasedKeyEdit();
    startEdit();
    QSlider::wheelEvent(event);
    finishEdit();
}

} // namespace Velkor::RovixPivra
