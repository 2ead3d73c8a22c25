#include "ResizingView.h"

#include "Scene.h"

#include <QTimer>

#include <algorithm>

namespace Velkor::RovixPivra {

namespace {

// Scene units that the viewport height shows, whatever the number of rows.
constexpr double visibleSceneHeight = 1310.0;
// Share of the viewport width that the scene width takes.
constexpr double widthShare = 0.95;

} // namespace

ResizingView::ResizingView(QGraphicsScene* scene, QWidget* parent) : QGraphicsView(scene, parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    rescaleTimer = new QTimer(this);
    rescaleTimer->setInterval(0);
    connect(rescaleTimer, &QTimer::timeout, this, &ResizingView::recomputeScale);
    if (auto* programScene = qobject_cast<Scene*>(scene))
        connect(programScene, &Scene::sceneSizeChanged, rescaleTimer, qOverload<>(&QTimer::start));
}

void ResizingView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    rescaleTimer->start();
}

void ResizingView::recomputeScale()
{
    const QSize viewportSize = viewport()->size();
    const QRectF rect = sceneRect();
    // A view not laid out yet, or a scene without extent, has no meaningful
    // scale; a zero or infinite one would make the rows vanish or the view
    // unusable, so the present scale stays until a real size arrives.
    if (viewportSize.isEmpty() || !(rect.width() > 0)) {
        rescaleTimer->stop();
        return;
    }

    auto* programScene = qobject_cast<Scene*>(scene());
    // Changing the transform may change the scene's size; the link is cut
    // meanwhile so that the rescale does not run into itself.
    if (programScene)
        disconnect(programScene, &Scene::sceneSizeChanged, this, &ResizingView::recomputeScale);

    const double w = viewportSize.width() * widthShare / rect.width();
    const double h = viewportSize.height() / visibleSceneHeight;
    computedScale = std::min(w, h);
    // Most scene size changes (an edited row) leave the scale as it is; the
    // transform set again by way of the identity would make the view look
    // up the items under the mouse twice, in the whole scene.
    if (transform() != QTransform::fromScale(computedScale, computedScale)) {
        resetTransform();
        scale(computedScale, computedScale);
    }

    if (programScene)
        connect(programScene, &Scene::sceneSizeChanged, this, &ResizingView::recomputeScale,
                Qt::UniqueConnection);
    rescaleTimer->stop();
}

} // namespace Velkor::RovixPivra
