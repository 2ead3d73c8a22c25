#include "CardSlider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace Velkor::RovixPivra {

CardSlider::CardSlider(Qt::Orientation orientation) : QSlider(orientation) {}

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
    if (!keyEdit) {
        keyEdit = true;
        startEdit();
    }
    QSlider::keyPressEvent(event);
}

// A held key repeats as releases and presses that are marked as repeats;
// only the last release ends the gesture.
void CardSlider::keyReleaseEvent(QKeyEvent* event)
{
    QSlider::keyReleaseEvent(event);
    if (!event->isAutoRepeat())
        finishKeyEdit();
}

// A release that goes elsewhere (the key moved the keyboard away) must not
// leave the gesture open.
void CardSlider::focusOutEvent(QFocusEvent* event)
{
    finishKeyEdit();
    QSlider::focusOutEvent(event);
}

void CardSlider::finishKeyEdit()
{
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
    startEdit();
    QSlider::wheelEvent(event);
    finishEdit();
}

} // namespace Velkor::RovixPivra
