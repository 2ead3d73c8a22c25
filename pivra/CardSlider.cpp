#include "CardSlider.h"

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
    startEdit();
    QSlider::keyPressEvent(event);
    finishEdit();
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
