#pragma once

#include "DragRunner.h"

#include <QPoint>

class QWidget;

namespace Velkor::RovixPivra::Bench {

// Stands in for the platform's drag loop while it is alive: the drag enters
// `target` at `pos`, moves there and is dropped, each as the window system
// would deliver it to that widget. The drag ends with the action that the
// drop accepted.
class ViewDropRunner : public DragRunner
{
public:
    ViewDropRunner(QWidget* target, const QPoint& pos);
    ~ViewDropRunner() override;

protected:
    Qt::DropAction run(QDrag* drag, Qt::DropActions supportedActions) override;

private:
    QWidget* target;
    QPoint pos;
};

} // namespace Velkor::RovixPivra::Bench
