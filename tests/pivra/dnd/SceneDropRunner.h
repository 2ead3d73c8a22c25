#pragma once

#include "DragRunner.h"

#include <QPointF>

class QGraphicsScene;
class QWidget;

namespace Velkor::RovixPivra::Test {

// Stands in for the platform's drag loop while it is alive: the drag enters
// the topmost item that accepts drops under `scenePos`, moves there and is
// dropped, delivered as a scene delivers them. The drag ends with the action
// that the drop accepted.
class SceneDropRunner : public DragRunner
{
public:
    SceneDropRunner(QGraphicsScene* scene, const QPointF& scenePos);
    ~SceneDropRunner() override;

    QGraphicsScene* scene;
    QPointF scenePos;
    int runs = 0;

protected:
    Qt::DropAction run(QDrag* drag, Qt::DropActions supportedActions) override;
};

// The same for a drop onto a widget, such as a palette button.
class WidgetDropRunner : public DragRunner
{
public:
    explicit WidgetDropRunner(QWidget* target);
    ~WidgetDropRunner() override;

    QWidget* target;

protected:
    Qt::DropAction run(QDrag* drag, Qt::DropActions supportedActions) override;
};

} // namespace Velkor::RovixPivra::Test
