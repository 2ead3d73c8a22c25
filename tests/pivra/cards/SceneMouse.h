#pragma once

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

// Drives a scene's mouse handling without a view, the way a view would: the scene picks the item
// under the position, and the item that accepted the press receives the moves and the release.
class SceneMouse
{
public:
    explicit SceneMouse(QGraphicsScene& scene) : scene(scene) {}

    void press(const QPointF& pos, Qt::MouseButton button = Qt::LeftButton)
    {
        buttons |= button;
        downPos = pos;
        send(QEvent::GraphicsSceneMousePress, pos, button);
    }
    void move(const QPointF& pos) { send(QEvent::GraphicsSceneMouseMove, pos, Qt::NoButton); }
    // A move that has travelled far on the screen, as the start of a drag does.
    void moveFar(const QPointF& pos)
    {
        screenTravel = QPoint(100, 100);
        send(QEvent::GraphicsSceneMouseMove, pos, Qt::NoButton);
        screenTravel = QPoint();
    }
    void release(const QPointF& pos, Qt::MouseButton button = Qt::LeftButton)
    {
        buttons &= ~button;
        send(QEvent::GraphicsSceneMouseRelease, pos, button);
    }
    void click(const QPointF& pos, Qt::MouseButton button = Qt::LeftButton)
    {
        press(pos, button);
        release(pos, button);
    }

private:
    void send(QEvent::Type type, const QPointF& pos, Qt::MouseButton button)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(pos);
        // Screen positions stay where the button went down unless a test asks for travel, so that
        // a move looks like the start of a card drag only when meant to.
        event.setScreenPos(downPos.toPoint() + screenTravel);
        event.setButtonDownScenePos(Qt::LeftButton, downPos);
        event.setButtonDownScreenPos(Qt::LeftButton, downPos.toPoint());
        event.setButton(button);
        event.setButtons(buttons);
        event.setAccepted(false);
        QApplication::sendEvent(&scene, &event);
    }

    QGraphicsScene& scene;
    QPointF downPos;
    QPoint screenTravel;
    Qt::MouseButtons buttons = Qt::NoButton;
};
