// Editing card values with the mouse, the keyboard and the wheel, through the
// view as a user does: every edit is one undo step; the wheel edits only a
// chosen control and otherwise scrolls the program.

#include "WidgetFixture.h"

#include "../SliderHandle.h"
#include "Block.h"
#include "CardSlider.h"
#include "CardSliderItem.h"
#include "EventActionsSet.h"
#include "ResizingView.h"
#include "Scene.h"

#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QRegExp>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>

#include <functional>

namespace Velkor::RovixPivra::Test {
namespace {

// One control of one card: a slider (by its index among the card's sliders)
// or, for the cards that draw their own, the card point a click changes.
struct Control
{
    const char* name;
    QString row;     // the row that holds the card, first in the program
    bool eventCard;  // the card is the row's event card, else its first action
    int slider;      // -1: no slider, the card itself takes the click
    unsigned value;  // the value the control edits
    QPointF clickAt; // card point of a click that changes the value
};

void PrintTo(const Control& control, std::ostream* out)
{
    *out << control.name;
}

// Sliders start mid-way, so that a wheel turn either way would move them.
const QString clap = event("clap");

const Control sliders[] = {
    {"motors, left", set({clap, action("move")}), false, 0, 0, {}},
    {"motors, right", set({clap, action("move")}), false, 1, 1, {}},
    {"top colour, red", set({clap, action("colortop", {16, 16, 16})}), false, 0, 0, {}},
    {"top colour, green", set({clap, action("colortop", {16, 16, 16})}), false, 1, 1, {}},
    {"top colour, blue", set({clap, action("colortop", {16, 16, 16})}), false, 2, 2, {}},
    {"bottom colour, red", set({clap, action("colorbottom", {16, 16, 16})}), false, 0, 0, {}},
    {"bottom colour, green", set({clap, action("colorbottom", {16, 16, 16})}), false, 1, 1, {}},
    {"bottom colour, blue", set({clap, action("colorbottom", {16, 16, 16})}), false, 2, 2, {}},
};

// The controls the cards draw themselves take clicks and drags only.
const Control drawnControls[] = {
    {"tilt dial", set({event("acc", {1, 0}), action("move")}), true, -1, 1, {60, 60}},
    {"timer dial", set({clap, action("timer")}), false, -1, 0, {178, 136}},
    {"proximity, low threshold", set({event("prox"), action("move")}), true, -1, 7, {140, 175}},
    {"proximity, high threshold", set({event("prox"), action("move")}), true, -1, 8, {190, 120}},
    {"ground, low threshold", set({event("proxground"), action("move")}), true, -1, 2, {60, 175}},
    {"ground, high threshold", set({event("proxground"), action("move")}), true, -1, 3, {100, 120}},
    {"music grid", set({clap, action("sound")}), false, -1, 0, {35, 226}},
};

class ValueEditTest : public WidgetTest, public ::testing::WithParamInterface<Control>
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // Keys and the focus need the active window; a loaded machine may take a while.
        ASSERT_TRUE(QTest::qWaitForWindowActive(widget.get(), 30000));
        // Rows below the edited one make the program taller than the view.
        const QString filler = set({clap, action("colortop")});
        load(program(true, {GetParam().row, filler, filler, filler}));
        settle();
        view().verticalScrollBar()->setValue(0);
        ASSERT_GT(view().verticalScrollBar()->maximum(), 0) << "the program must be taller than the view";
    }

    ResizingView& view() const { return *widget->getView(); }
    QWidget* viewport() const { return view().viewport(); }

    // The rescale after a load or an undo waits for the event loop.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // Undo and redo rebuild the cards: look the card up each time.
    Block* card() const
    {
        EventActionsSet* row = scene().getSetRow(0);
        return GetParam().eventCard ? row->getEventBlock() : row->getActionBlock(0);
    }
    int value() const { return card()->getValue(GetParam().value); }

    QSlider* slider() const
    {
        QList<QSlider*> sliders;
        // Brought up as the pointer over the slider does.
        for (QGraphicsItem* child : card()->childItems())
            if (auto* slider = dynamic_cast<CardSliderItem*>(child))
                sliders.append(slider->widget());
        return sliders.value(GetParam().slider);
    }

    // The viewport point of a point of the slider.
    QPoint onScreen(QSlider* s, const QPoint& at) const
    {
        return view().mapFromScene(s->graphicsProxyWidget()->mapToScene(QPointF(at)));
    }
    QPoint onScreen(const QPointF& cardPoint) const
    {
        return view().mapFromScene(card()->mapToScene(cardPoint));
    }

    QPoint handle() const { return onScreen(slider(), sliderHandleAt(*slider(), slider()->value())); }

    void click(const QPoint& at) { QTest::mouseClick(viewport(), Qt::LeftButton, {}, at); }
    void turnWheel(const QPoint& at, int delta)
    {
        QWheelEvent wheel(at, viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport(), &wheel);
    }
    // Clicking the handle chooses the slider and changes nothing.
    void chooseSlider()
    {
        const int before = value();
        const int snapshots = probe->snapshots().size();
        click(handle());
        ASSERT_TRUE(slider()->hasFocus());
        ASSERT_EQ(value(), before);
        ASSERT_EQ(probe->snapshots().size(), snapshots) << "a click that changed nothing";
    }

    // The gesture changes the value and makes exactly one snapshot; Undo
    // brings back the value before it, Redo the value after it.
    void expectOneUndoableEdit(const std::function<void()>& gesture)
    {
        const int before = value();
        const int snapshots = probe->snapshots().size();
        gesture();
        const int after = value();
        EXPECT_NE(after, before);
        // A key's step ends a moment after its release.
        EXPECT_TRUE(QTest::qWaitFor([&] { return probe->snapshots().size() != snapshots; }));
        EXPECT_EQ(probe->snapshots().size(), snapshots + 1);
        widget->undo();
        settle();
        EXPECT_EQ(value(), before) << "undo";
        widget->redo();
        settle();
        EXPECT_EQ(value(), after) << "redo";
        widget->undo();
        settle();
        EXPECT_EQ(value(), before) << "undo after redo";
    }
};

TEST_P(ValueEditTest, ClickOnTheTrackOrControlIsOneUndoStep)
{
    expectOneUndoableEdit([&] {
        if (GetParam().slider < 0) {
            click(onScreen(GetParam().clickAt));
        } else {
            // The far end of the track, away from the handle: a page step.
            QSlider* s = slider();
            click(onScreen(s, sliderHandleAt(*s, s->maximum())));
        }
    });
}

using SliderEditTest = ValueEditTest;

TEST_P(SliderEditTest, KeyOnAChosenSliderIsOneUndoStep)
{
    chooseSlider();
    expectOneUndoableEdit([&] {
        QTest::keyClick(QApplication::focusWidget(),
                        slider()->orientation() == Qt::Horizontal ? Qt::Key_Right : Qt::Key_Up);
    });
}

// A key's step closes a moment after its release; a click that comes
// before is a step of its own all the same.
TEST_P(SliderEditTest, AKeyAndAClickRightAfterAreTwoUndoSteps)
{
    chooseSlider();
    const int before = value();
    const int snapshots = probe->snapshots().size();
    QTest::keyClick(QApplication::focusWidget(),
                    slider()->orientation() == Qt::Horizontal ? Qt::Key_Right : Qt::Key_Up);
    const int afterKey = value();
    QSlider* s = slider();
    click(onScreen(s, sliderHandleAt(*s, s->maximum())));
    EXPECT_NE(value(), afterKey);
    EXPECT_TRUE(QTest::qWaitFor([&] { return probe->snapshots().size() >= snapshots + 2; }));
    EXPECT_EQ(probe->snapshots().size(), snapshots + 2);
    widget->undo();
    settle();
    EXPECT_EQ(value(), afterKey);
    widget->undo();
    settle();
    EXPECT_EQ(value(), before);
}

TEST_P(SliderEditTest, WheelOnAChosenSliderIsOneUndoStep)
{
    chooseSlider();
    expectOneUndoableEdit([&] { turnWheel(handle(), 120); });
}

TEST_P(ValueEditTest, WheelOverAControlNotChosenScrollsTheProgram)
{
    const QPoint at = GetParam().slider < 0 ? onScreen(GetParam().clickAt) : handle();
    ASSERT_TRUE(viewport()->rect().contains(at));
    scene().setFocusItem(nullptr);
    const int before = value();
    const int snapshots = probe->snapshots().size();
    const int scrolled = view().verticalScrollBar()->value();
    turnWheel(at, -120);
    EXPECT_EQ(value(), before);
    EXPECT_EQ(probe->snapshots().size(), snapshots);
    EXPECT_GT(view().verticalScrollBar()->value(), scrolled);
}

std::string nameOf(const ::testing::TestParamInfo<Control>& info)
{
    QString name = QString::fromLatin1(info.param.name);
    name.replace(QRegExp(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    return name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sliders, ValueEditTest, ::testing::ValuesIn(sliders), nameOf);
INSTANTIATE_TEST_SUITE_P(DrawnControls, ValueEditTest, ::testing::ValuesIn(drawnControls), nameOf);
INSTANTIATE_TEST_SUITE_P(Sliders, SliderEditTest, ::testing::ValuesIn(sliders), nameOf);

} // namespace
} // namespace Velkor::RovixPivra::Test
