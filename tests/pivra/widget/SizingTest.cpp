// Toolbar and palette sizes follow the widget; the Run button's pulse.

#include "WidgetFixture.h"

#include "BlockButton.h"

#include <QApplication>
#include <QImageReader>
#include <QPushButton>
#include <QResizeEvent>
#include <QSpacerItem>

#include <cmath>

namespace Velkor::RovixPivra::Test {
namespace {

// Sizing and the pulse are driven by sending events straight to the widget, with no real window
// resize and no running timer.
class SizingTest : public WidgetTest
{
protected:
    void resizeTo(QSize size)
    {
        // The event carries the new size and the widget's current size as the old one; only the
        // resize handler runs, and the widget's geometry stays as it was.
        QResizeEvent event(size, widget->size());
        QApplication::sendEvent(widget.get(), &event);
    }
    // The New button's icon width is the base size that every toolbar size below is checked
    // against.
    int iconSize() const { return probe->newButton()->iconSize().width(); }

    void tick()
    {
        // A timer event carrying the widget's own animation timer id advances the pulse by exactly
        // one frame, at once.
        QTimerEvent event(probe->animationTimerId());
        QApplication::sendEvent(widget.get(), &event);
    }
};

TEST_F(SizingTest, ToolbarSizesFollowTheWidget)
{
    struct Case
    {
        QSize size;
        int expectedIcon; // 0: only the rules between the sizes are checked
    };
    // Only the smallest size has a fixed icon; the others check the floor of 20 and the ceiling of
    // a fourteenth of the height, for example 700 / 14 = 50 at 1000 by 700.
    const Case cases[] = {{{300, 250}, 20}, {{1000, 700}, 0}, {{1800, 1200}, 0}, {{500, 1400}, 0}};
    int previousPalette = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.width());
        resizeTo(c.size);
        const int icon = iconSize();
        if (c.expectedIcon) {
            EXPECT_EQ(icon, c.expectedIcon);
        }
        EXPECT_GE(icon, 20);
        EXPECT_LE(icon, std::max(20, c.size.height() / 14));
        // Run and Stop are 1.41 times the icon, rounded: 20 gives 28.2, so 28.
        const int run = int(std::lround(icon * 1.41));
        EXPECT_EQ(probe->runButton()->iconSize(), QSize(run, run));
        EXPECT_EQ(probe->stopButton()->iconSize(), QSize(run, run));
        for (QPushButton* button : {probe->undoButton(), probe->advancedButton(), probe->snapshotButton()})
            EXPECT_EQ(button->iconSize(), QSize(icon, icon));
        // The seven spacers alternate quarter and full icon widths; for 20 pixels that is 5, 5,
        // 20, 5, 20, 5, 5, each as tall as the icon.
        const int widths[] = {icon / 4, icon / 4, icon, icon / 4, icon, icon / 4, icon / 4};
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(probe->spacer(i)->sizeHint(), QSize(widths[i], icon)) << i;
            EXPECT_EQ(probe->spacer(i)->sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
        }
        const QSize palette = probe->eventButtons()[0]->iconSize();
        for (BlockButton* button : probe->actionButtons())
            EXPECT_EQ(button->iconSize(), palette);
        EXPECT_EQ(palette.width(), palette.height());
        // Only the step from 1000 by 700 to 1800 by 1200 must enlarge the palette; the other cases
        // just record the width for the next one.
        if (c.size.width() == 1800) {
            EXPECT_GT(palette.width(), previousPalette);
        }
        previousPalette = palette.width();
    }
    // The smallest case: 20 pixels, Run and Stop 28.
    resizeTo({300, 250});
    EXPECT_EQ(probe->runButton()->iconSize(), QSize(28, 28));
}

TEST_F(SizingTest, PulseFramesBlendThePlayAndGreenSymbols)
{
    resizeTo({1000, 700});
    const QSize size = probe->runButton()->iconSize();
    // 17 frames cover pulse positions 0 to 16.
    ASSERT_EQ(probe->frames().size(), 17);
    QImageReader plainReader(":/images/icons/play.svgz");
    plainReader.setScaledSize(size);
    const QImage plain = plainReader.read();
    QImageReader greenReader(":/images/icons/play-green.svgz");
    greenReader.setScaledSize(size);
    const QImage green = greenReader.read();
    ASSERT_EQ(plain.size(), green.size());

    const QImage first = probe->frames()[0].toImage();
    const QImage last = probe->frames()[16].toImage();
    ASSERT_EQ(first.size(), size);
    // Frame 0 is the plain symbol at weight 255/256, frame 16 almost all green.
    const QPoint centre(size.width() / 2, size.height() / 2);
    const QRgb p = plain.pixel(centre);
    const QRgb g = green.pixel(centre);
    ASSERT_NE(p, g) << "the two symbols differ where the pulse shows";
    // Each channel is a weighted sum shifted by 8, with weights that add to 255: frame 0 weighs
    // plain 255 and green 0, so a green channel of 100 gives 100 * 255 >> 8 = 99; frame 16 weighs
    // plain 2 and green 253.
    EXPECT_EQ(qGreen(first.pixel(centre)), qGreen(p) * 255 >> 8);
    EXPECT_EQ(qGreen(last.pixel(centre)), (qGreen(p) * 2 + qGreen(g) * 253) >> 8);
    EXPECT_EQ(qRed(last.pixel(centre)), (qRed(p) * 2 + qRed(g) * 253) >> 8);
    for (const QPixmap& frame : probe->frames())
        EXPECT_EQ(frame.size(), size);
}

TEST_F(SizingTest, PulseGoesUpAndDownAndResumesWhereItStopped)
{
    load(program(false, {set({event("clap"), action("move")})}));
    ASSERT_TRUE(probe->animating());
    QList<int> shown;
    for (int i = 0; i < 36; ++i) {
        // abs turns the position into the frame index; 36 ticks show 0 up to 16, 16 down to 0,
        // then 1 and 2 as it climbs again.
        shown.append(std::abs(probe->animationPosition()));
        tick();
    }
    QList<int> expected;
    for (int i = 0; i <= 16; ++i)
        expected.append(i);
    for (int i = 16; i >= 0; --i)
        expected.append(i);
    expected += {1, 2};
    EXPECT_EQ(shown, expected);

    const int position = probe->animationPosition();
    // Run halts the pulse but keeps its position, and a recompile restarts it from that same
    // position.
    widget->run();
    EXPECT_FALSE(probe->animating());
    EXPECT_EQ(probe->animationPosition(), position);
    scene().recompile();
    EXPECT_TRUE(probe->animating());
    EXPECT_EQ(probe->animationPosition(), position);
}

} // namespace
} // namespace Velkor::RovixPivra::Test
