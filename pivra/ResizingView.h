#pragma once

#include <QGraphicsView>

class QTimer;

namespace Velkor::RovixPivra {

// The view of the program scene. It scales the scene so that the whole width
// of the rows fits the viewport, and remembers that scale so that cards
// dragged from the palettes can be drawn at their on-screen size.
class ResizingView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit ResizingView(QGraphicsScene* scene, QWidget* parent = nullptr);

    // The scale last applied to the scene; 1 until the first rescale.
    double getComputedScale() const { return computedScale; }

public slots:
    void recomputeScale();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    double computedScale = 1.0;
    // Resizes and scene size changes arrive in bursts; the zero-interval
    // timer folds a burst into one rescale at the next pass of the event loop.
    QTimer* rescaleTimer = nullptr;
};

} // namespace Velkor::RovixPivra
