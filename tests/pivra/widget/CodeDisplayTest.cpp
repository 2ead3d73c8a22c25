// The code view is refreshed once per change of the program or of the
// selection, with the code and the tinted element as they stand after it.

#include "WidgetFixture.h"

#include "../dnd/SceneDropRunner.h"
#include "Block.h"
#include "CardSlider.h"
#include "CardSliderItem.h"
#include "EventActionsSet.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSlider>

namespace Velkor::RovixPivra::Test {
namespace {

class CodeDisplayTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        const QString colour = action("colortop", {16, 16, 16});
        load(program(false, {set({event("clap"), colour}), set({event("button", {1, 0, 0, 0, 0}), colour}),
                             set({event("button", {0, 1, 0, 0, 0}), colour})}));
        ASSERT_TRUE(scene().compilationResult.isSuccessful());
        scene().getSetRow(0)->setSoleSelection();
        settle();
        log().displayed.clear();
    }

    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    QSlider* firstSlider(int row) const
    {
        for (QGraphicsItem* child : scene().getSetRow(row)->getActionBlock(0)->childItems())
            if (auto* slider = dynamic_cast<CardSliderItem*>(child))
                return slider->widget();
        return nullptr;
    }

    // The one refresh since the last check shows the program as it is now,
    // with the given row's code tinted.
    void expectOneRefreshShowing(int row)
    {
        settle();
        ASSERT_EQ(log().displayed.size(), 1);
        EXPECT_EQ(log().displayed[0].code, scene().getCode());
        EXPECT_EQ(log().displayed[0].highlighted, scene().getCompiler().getSetToCodeIdMap(row));
        EXPECT_TRUE(scene().getSetRow(row)->isSelected());
        log().displayed.clear();
    }
};

TEST_F(CodeDisplayTest, ValueEditOfAnotherRowRefreshesOnce)
{
    QSlider* slider = firstSlider(2);
    ASSERT_NE(slider, nullptr);
    const QStringList before = scene().getCode();
    slider->setValue(slider->value() + 3);
    ASSERT_NE(scene().getCode(), before);
    expectOneRefreshShowing(2);
}

TEST_F(CodeDisplayTest, CardDropRefreshesOnce)
{
    EventActionsSet* target = scene().getSetRow(1);
    // The middle of the row's first free action slot.
    const QPointF slot = target->mapToScene(
        QPointF(target->innerBoundingRect().right() - 40, target->innerBoundingRect().center().y()));
    SceneDropRunner runner(&scene(), slot);
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(probe->actionButtons()[0], &move);
    ASSERT_EQ(runner.runs, 1);
    ASSERT_EQ(target->actionBlocksCount(), 2) << "the card did not land in the row";
    expectOneRefreshShowing(1);
}

TEST_F(CodeDisplayTest, RowRemovalRefreshesOnce)
{
    scene().getSetRow(1)->removeClicked();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();
    ASSERT_EQ(scene().setsCount(), 3);
    ASSERT_EQ(log().displayed.size(), 1);
    EXPECT_EQ(log().displayed[0].code, scene().getCode());
    const EventActionsSet* selected = scene().getSelectedSet();
    EXPECT_EQ(log().displayed[0].highlighted,
              selected ? scene().getCompiler().getSetToCodeIdMap(selected->getRow()) : -1);
}

TEST_F(CodeDisplayTest, PaletteClickAndRowInsertionRefreshOnce)
{
    // No row selected: the cards go to the empty last row, which stays
    // unselected; the event alone does not compile yet.
    scene().clearSelection();
    probe->eventButtons()[1]->click(); // proximity
    ASSERT_FALSE(scene().compilationResult.isSuccessful());
    settle();
    log().displayed.clear();
    probe->actionButtons()[0]->click();
    ASSERT_TRUE(scene().compilationResult.isSuccessful());
    ASSERT_EQ(log().displayed.size(), 1);
    EXPECT_EQ(log().displayed[0].code, scene().getCode());
    EXPECT_EQ(log().displayed[0].highlighted, -1);
    settle();
    EXPECT_EQ(log().displayed.size(), 1);
    log().displayed.clear();

    scene().insertSet(1);
    expectOneRefreshShowing(1);
}

TEST_F(CodeDisplayTest, SelectionChangeWithoutEditRefreshesOnce)
{
    const QStringList before = scene().getCode();
    scene().getSetRow(2)->setSoleSelection();
    scene().getSetRow(1)->setSoleSelection();
    expectOneRefreshShowing(1);
    EXPECT_EQ(scene().getCode(), before);
}

// An edit that breaks the program shows no new code; the code still shown is
// tinted where the edited row's code is.
TEST_F(CodeDisplayTest, FailedCompilationKeepsTheCodeAndMovesTheTint)
{
    const QStringList before = scene().getCode();
    const int editedRowCode = scene().getCompiler().getSetToCodeIdMap(2);
    // Row 2 takes row 1's buttons: the same event twice.
    Block* buttons = scene().getSetRow(2)->getEventBlock();
    buttons->blockSignals(true);
    buttons->setValue(1, 0);
    buttons->blockSignals(false);
    buttons->setValue(0, 1);
    ASSERT_EQ(scene().compilationResult.errorType, Compiler::DuplicateEvent);
    settle();
    ASSERT_EQ(log().displayed.size(), 1);
    EXPECT_EQ(log().displayed[0].code, before);
    EXPECT_EQ(log().displayed[0].highlighted, editedRowCode);
}

} // namespace
} // namespace Velkor::RovixPivra::Test
