// The card sliders with the keyboard alone, as a user without a mouse or
// with a screen reader meets them: Tab and Shift+Tab reach each one in
// reading order, the arrow and page keys change it, one undo step per key
// gesture, and each one tells its name and value.

#include "WidgetFixture.h"

#include "Block.h"
#include "CardSliderItem.h"
#include "EventActionsSet.h"
#include "ResizingView.h"
#include "Scene.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>

namespace Velkor::RovixPivra::Test {
namespace {

class SliderKeyboardTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // Keys and the focus need the active window; a loaded machine may take a while.
        ASSERT_TRUE(QTest::qWaitForWindowActive(widget.get(), 30000));
        loadProgram();
    }

    // Rows without sliders between rows with sliders, and rows below the
    // view, which Tab must scroll to. A fresh undo history.
    void loadProgram()
    {
        load(program(false,
                     {set({event("clap"), action("move")}), set({event("button"), action("sound")}),
                      set({event("acc"), action("colortop", {16, 16, 16}), action("colorbottom")}),
                      set({event("prox"), action("sound")}), set({event("proxground"), action("move")})}));
        QCoreApplication::processEvents();
    }

    ResizingView& view() const { return *widget->getView(); }

    // Every slider of the program, in reading order.
    QList<CardSliderItem*> sliders() const
    {
        QList<CardSliderItem*> found;
        for (int row = 0; row < scene().setsCount(); ++row) {
            EventActionsSet* set = scene().getSetRow(row);
            for (int i = 0; i < set->actionBlocksCount(); ++i)
                for (QGraphicsItem* child : set->getActionBlock(i)->childItems())
                    if (auto* slider = dynamic_cast<CardSliderItem*>(child))
                        found.append(slider);
        }
        return found;
    }

    // The index of the slider that has the keyboard, -1 for none; -2 when
    // more than one claims it.
    int sliderWithKeyboard() const
    {
        int found = -1;
        const QList<CardSliderItem*> all = sliders();
        for (int i = 0; i < all.size(); ++i)
            if (all.at(i)->hasKeyboard())
                found = found == -1 ? i : -2;
        return found;
    }

    bool keyboardInView() const
    {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == &view() || view().isAncestorOf(focus) || focus->graphicsProxyWidget());
    }

    // Keys as the window system delivers them, to the window.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(widget->windowHandle(), key, modifiers);
        QCoreApplication::processEvents();
    }
    void tab() { key(Qt::Key_Tab); }
    void backTab() { key(Qt::Key_Backtab, Qt::ShiftModifier); }

    // Tabs from the widget before the view into it.
    void enterView()
    {
        view().clearFocus();
        view().setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        ASSERT_EQ(sliderWithKeyboard(), 0);
    }

    void expectSliderInSight(int index)
    {
        CardSliderItem* slider = sliders().at(index);
        const QRect shown =
            view().mapFromScene(slider->mapRectToScene(slider->shape().boundingRect())).boundingRect();
        EXPECT_TRUE(view().viewport()->rect().contains(shown)) << "slider " << index << " out of sight";
    }
};

TEST_F(SliderKeyboardTest, TabAndShiftTabReachEverySliderInReadingOrder)
{
    const int count = sliders().size();
    ASSERT_EQ(count, 10) << "two motors, three colours twice, two motors";
    enterView();
    for (int i = 1; i < count; ++i) {
        tab();
        EXPECT_EQ(sliderWithKeyboard(), i);
        expectSliderInSight(i);
    }
    tab();
    EXPECT_EQ(sliderWithKeyboard(), -1) << "after the last slider the keyboard leaves the program";
    EXPECT_FALSE(keyboardInView());

    backTab();
    EXPECT_EQ(sliderWithKeyboard(), count - 1) << "Shift+Tab comes back to the last slider";
    for (int i = count - 2; i >= 0; --i) {
        backTab();
        EXPECT_EQ(sliderWithKeyboard(), i);
        expectSliderInSight(i);
    }
    backTab();
    EXPECT_EQ(sliderWithKeyboard(), -1) << "before the first slider the keyboard leaves the program";
    EXPECT_FALSE(keyboardInView());
}

// Each key press changes the slider by its step and is one undo step; so is
// a key held down, with all its repeats, up to its release.
TEST_F(SliderKeyboardTest, ArrowAndPageKeysChangeTheSliderOneUndoStepPerGesture)
{
    struct Case
    {
        const char* name;
        int slider;
        Qt::Key key;
        int repeats;
        int change;
    };
    const Case cases[] = {
        {"motors, up", 0, Qt::Key_Up, 0, 1},           {"motors, down", 1, Qt::Key_Down, 0, -1},
        {"motors, page up", 0, Qt::Key_PageUp, 0, 10}, {"motors, page down", 1, Qt::Key_PageDown, 0, -10},
        {"colour, right", 2, Qt::Key_Right, 0, 1},     {"colour, left", 3, Qt::Key_Left, 0, -1},
        {"colour, page up", 4, Qt::Key_PageUp, 0, 10}, {"motors, up held", 0, Qt::Key_Up, 3, 4},
        {"colour, left held", 4, Qt::Key_Left, 5, -6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadProgram();
        enterView();
        for (int i = 0; i < c.slider; ++i)
            tab();
        ASSERT_EQ(sliderWithKeyboard(), c.slider);
        const int before = sliders().at(c.slider)->value();
        const int snapshots = probe->snapshots().size();

        // Held down, a key repeats as releases and presses marked as repeats.
        auto send = [&](QEvent::Type type, bool repeat) {
            QKeyEvent event(type, c.key, Qt::NoModifier, QString(), repeat);
            QApplication::sendEvent(&view(), &event);
        };
        send(QEvent::KeyPress, false);
        for (int i = 0; i < c.repeats; ++i) {
            send(QEvent::KeyRelease, true);
            send(QEvent::KeyPress, true);
        }
        EXPECT_EQ(probe->snapshots().size(), snapshots) << "the gesture lasts until the key is released";
        send(QEvent::KeyRelease, false);

        EXPECT_EQ(sliders().at(c.slider)->value(), before + c.change);
        EXPECT_TRUE(QTest::qWaitFor([&] { return probe->snapshots().size() != snapshots; }));
        EXPECT_EQ(probe->snapshots().size(), snapshots + 1);
        widget->undo();
        QCoreApplication::processEvents();
        EXPECT_EQ(sliders().at(c.slider)->value(), before) << "one undo takes the whole gesture back";
        EXPECT_EQ(sliderWithKeyboard(), c.slider) << "the keyboard stays on the slider";
    }
}

// On X11 a held key repeats as a release and a press with the same time, and
// some of those releases come without the repeat mark (the press was not yet
// read from the display connection; Qt then marks neither). Only the real
// release, which no press of the same key follows at once, ends the step.
TEST_F(SliderKeyboardTest, AHeldKeyIsOneUndoStepThoughSomeRepeatReleasesComeUnmarked)
{
    struct Gesture
    {
        Qt::Key key;
        int repeats;
    };
    struct Case
    {
        const char* name;
        QVector<Gesture> gestures;
        int unmarkedEvery;   // every how many repeats the release and press are unmarked
        int after;           // the value after the gestures
        QVector<int> undone; // the value after each undo, one per gesture
    };
    // One second of repeats at 25 a second.
    const Case cases[] = {
        {"Home, End, Left held",
         {{Qt::Key_Home, 0}, {Qt::Key_End, 0}, {Qt::Key_Left, 25}},
         2,
         6,
         {32, 0, 16}},
        {"every repeat unmarked", {{Qt::Key_End, 0}, {Qt::Key_Left, 25}}, 1, 6, {32, 16}},
        {"a tap after a hold", {{Qt::Key_Left, 5}, {Qt::Key_Left, 0}}, 2, 9, {10, 16}},
        {"two holds of the same key", {{Qt::Key_Right, 4}, {Qt::Key_Right, 6}}, 3, 28, {21, 16}},
        {"holds of two keys", {{Qt::Key_Right, 4}, {Qt::Key_Left, 3}}, 1, 17, {21, 16}},
    };
    constexpr int red = 2; // top colour, 0 to 32, at 16
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadProgram();
        enterView();
        tab();
        tab();
        ASSERT_EQ(sliderWithKeyboard(), red);
        ASSERT_EQ(sliders().at(red)->value(), 16);
        const int snapshots = probe->snapshots().size();

        // The window system's time in milliseconds: a repeat every 40 ms,
        // gestures 300 ms apart. No event loop runs between two gestures.
        ulong time = 1000;
        auto send = [&](QEvent::Type type, Qt::Key key, bool repeat) {
            QKeyEvent event(type, key, Qt::NoModifier, QString(), repeat);
            event.setTimestamp(time);
            QApplication::sendEvent(&view(), &event);
        };
        for (const Gesture& g : c.gestures) {
            send(QEvent::KeyPress, g.key, false);
            for (int i = 1; i <= g.repeats; ++i) {
                time += 40;
                const bool marked = i % c.unmarkedEvery != 0;
                send(QEvent::KeyRelease, g.key, marked);
                send(QEvent::KeyPress, g.key, marked);
            }
            time += 40;
            send(QEvent::KeyRelease, g.key, false);
            time += 300;
        }
        EXPECT_EQ(sliders().at(red)->value(), c.after);
        const int steps = c.gestures.size();
        EXPECT_TRUE(QTest::qWaitFor([&] { return probe->snapshots().size() >= snapshots + steps; }));
        EXPECT_EQ(probe->snapshots().size(), snapshots + steps) << "one undo step per gesture";

        for (int value : c.undone) {
            widget->undo();
            QCoreApplication::processEvents();
            EXPECT_EQ(sliders().at(red)->value(), value);
        }
    }
}

TEST_F(SliderKeyboardTest, EachSliderTellsItsNameAndValue)
{
    const QStringList names{"motors: left",         "motors: right",       "top colour: red",
                            "top colour: green",    "top colour: blue",    "bottom colour: red",
                            "bottom colour: green", "bottom colour: blue", "motors: left",
                            "motors: right"};
    const QList<CardSliderItem*> all = sliders();
    ASSERT_EQ(all.size(), names.size());
    for (int i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(all.at(i));
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(slider->role(), QAccessible::Slider);
        EXPECT_EQ(slider->text(QAccessible::Name), names.at(i));
        QAccessibleValueInterface* value = slider->valueInterface();
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->currentValue().toInt(), all.at(i)->value());
        EXPECT_EQ(slider->text(QAccessible::Value), QString::number(all.at(i)->value()));
        EXPECT_EQ(value->minimumValue().toInt(), i < 2 || i > 7 ? -10 : 0);
        EXPECT_EQ(value->maximumValue().toInt(), i < 2 || i > 7 ? 10 : 32);
        EXPECT_TRUE(slider->state().focusable);
        EXPECT_FALSE(slider->state().focused);
    }

    enterView();
    tab();
    tab();
    QAccessibleInterface* red = QAccessible::queryAccessibleInterface(all.at(2));
    EXPECT_TRUE(red->state().focused);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(all.at(0))->state().focused);
    const int snapshots = probe->snapshots().size();
    key(Qt::Key_Right);
    EXPECT_EQ(red->valueInterface()->currentValue().toInt(), 17);
    EXPECT_EQ(red->text(QAccessible::Value), "17");

    // Set by assistive technology: one edit of the user, and not part of
    // the key's, though it comes at once.
    red->valueInterface()->setCurrentValue(30);
    EXPECT_EQ(all.at(2)->value(), 30);
    EXPECT_EQ(scene().getSetRow(2)->getActionBlock(0)->getValue(0), 30);
    EXPECT_EQ(probe->snapshots().size(), snapshots + 2);
    widget->undo();
    QCoreApplication::processEvents();
    EXPECT_EQ(sliders().at(2)->value(), 17);
}

} // namespace
} // namespace Velkor::RovixPivra::Test
