#include "ResizingView.h"
#include "Scene.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

using Velkor::RovixPivra::ResizingView;
using Velkor::RovixPivra::Scene;

namespace {

// Shows the view with a viewport of exactly `size` pixels. The horizontal
// scroll bar is kept off so that an unscaled wide scene does not change the
// viewport height between two measurements.
void showWithViewport(ResizingView& view, const QSize& size)
{
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.resize(size);
    view.show();
    QApplication::processEvents();
    view.resize(view.size() + (size - view.viewport()->size()));
    QApplication::processEvents();
    ASSERT_EQ(view.viewport()->size(), size);
}

struct ScaleCase
{
    QSize viewport;
    qreal sceneWidth;
    double expected;
};

class ResizingViewScale : public ::testing::TestWithParam<ScaleCase>
{};

TEST_P(ResizingViewScale, FitsSceneWidthAndAFixedHeight)
{
    const ScaleCase c = GetParam();
    QGraphicsScene scene(0, 0, c.sceneWidth, 400);
    ResizingView view(&scene);
    showWithViewport(view, c.viewport);
    view.recomputeScale();

    EXPECT_DOUBLE_EQ(view.getComputedScale(), c.expected);
    EXPECT_DOUBLE_EQ(view.transform().m11(), c.expected);
    EXPECT_DOUBLE_EQ(view.transform().m22(), c.expected);
    EXPECT_EQ(view.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

INSTANTIATE_TEST_SUITE_P(Cases, ResizingViewScale,
                         ::testing::Values(
                             // 95 % of 1000 pixels for 2000 units, against 655 pixels for 1310 units.
                             ScaleCase{QSize(1000, 655), 2000, 0.475},
                             // A narrow scene is bounded by the height: rows never grow taller than that.
                             ScaleCase{QSize(1000, 655), 500, 0.5},
                             // A wide window on a wide program: the width bounds it.
                             ScaleCase{QSize(1900, 1310), 3800, 0.475},
                             ScaleCase{QSize(400, 1310), 380, 1.0}));

TEST(ResizingView, ABurstOfResizesRescalesOnce)
{
    QGraphicsScene scene(0, 0, 2000, 400);
    ResizingView view(&scene);
    showWithViewport(view, QSize(1000, 655));
    auto* timer = view.findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    QSignalSpy rescales(timer, &QTimer::timeout);

    const QSize frame = view.size() - view.viewport()->size();
    view.resize(QSize(800, 600) + frame);
    view.resize(QSize(900, 600) + frame);
    view.resize(QSize(1200, 655) + frame);
    EXPECT_EQ(rescales.count(), 0);
    QApplication::processEvents();
    QApplication::processEvents();

    EXPECT_EQ(rescales.count(), 1);
    EXPECT_FALSE(timer->isActive());
    EXPECT_DOUBLE_EQ(view.getComputedScale(), std::min(1200 * 0.95 / 2000, 655 / 1310.0));
    EXPECT_DOUBLE_EQ(view.transform().m11(), view.getComputedScale());
}

TEST(ResizingView, NoExtentKeepsTheLastScale)
{
    // Neither an empty viewport nor a scene without width may yield a zero or
    // infinite scale.
    QGraphicsScene flat(0, 0, 0, 400);
    ResizingView onFlat(&flat);
    showWithViewport(onFlat, QSize(1000, 655));
    onFlat.recomputeScale();
    EXPECT_DOUBLE_EQ(onFlat.getComputedScale(), 1.0);
    EXPECT_TRUE(onFlat.transform().isIdentity());

    QGraphicsScene scene(0, 0, 2000, 400);
    ResizingView view(&scene);
    showWithViewport(view, QSize(1000, 655));
    view.recomputeScale();
    ASSERT_DOUBLE_EQ(view.getComputedScale(), 0.475);
    view.resize(0, 0);
    QApplication::processEvents();
    view.recomputeScale();
    EXPECT_DOUBLE_EQ(view.getComputedScale(), 0.475);
    EXPECT_TRUE(std::isfinite(view.transform().m11()));
    EXPECT_DOUBLE_EQ(view.transform().m11(), 0.475);
}

TEST(ResizingView, FollowsTheProgramScenesSize)
{
    Scene scene;
    ResizingView view(&scene);
    showWithViewport(view, QSize(1000, 655));
    QApplication::processEvents();
    const double first = view.getComputedScale();
    ASSERT_DOUBLE_EQ(first, std::min(950 / scene.sceneRect().width(), 655 / 1310.0));

    // Once rescaled, a change of the scene's size rescales at once, before
    // the event loop runs again.
    scene.setSceneRect(0, 0, 4000, 400);
    emit scene.sceneSizeChanged();
    EXPECT_DOUBLE_EQ(view.getComputedScale(), 950 / 4000.0);

    EXPECT_FALSE(view.findChild<QTimer*>()->isActive());
}

// Counts the mouse moves a scene is given.
class MouseMoves : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::GraphicsSceneMouseMove)
            ++count;
        return false;
    }
};

// A scene size change that leaves the scale as it is (a row edited in a
// large program) changes nothing in the view: a changed transform would
// give the scene the last mouse move again, which looks up the items under
// the mouse in the whole program.
TEST(ResizingView, TheSameScaleLeavesTheViewAsItIs)
{
    Scene scene;
    ResizingView view(&scene);
    showWithViewport(view, QSize(1000, 655));
    QApplication::processEvents();
    const QTransform before = view.transform();
    QTest::mouseMove(view.viewport(), QPoint(300, 200));
    MouseMoves moves;
    scene.installEventFilter(&moves);

    emit scene.sceneSizeChanged();
    QApplication::processEvents();
    EXPECT_EQ(moves.count, 0);
    EXPECT_EQ(view.transform(), before);

    // A scale that does change still gives the scene the mouse move again.
    scene.setSceneRect(0, 0, 4000, 400);
    emit scene.sceneSizeChanged();
    EXPECT_DOUBLE_EQ(view.transform().m11(), 950 / 4000.0);
    EXPECT_GT(moves.count, 0);
}

} // namespace
