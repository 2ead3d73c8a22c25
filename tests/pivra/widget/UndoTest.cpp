// Undo and redo by whole-scene snapshots.

#include "WidgetFixture.h"

#include "BlockButton.h"
#include "Scene.h"

#include <QPushButton>

namespace Velkor::RovixPivra::Test {
namespace {

class UndoTest : public WidgetTest
{
protected:
    // One palette click: a card added and a snapshot taken. Returns the
    // state it leads to.
    QString edit(int button = 0)
    {
        probe->actionButtons()[button % 4]->click();
        return snapshotOnScreen();
    }
};

TEST_F(UndoTest, HistoryKeepsTheLastFiftySnapshots)
{
    const QString start = snapshotOnScreen();
    QStringList states{start};
    for (int i = 0; i < 50; ++i) {
        states.append(edit(i));
        ASSERT_EQ(probe->snapshots().size(), std::min(i + 2, 50)) << i;
    }
    // 51 snapshots taken: the first state is gone.
    ASSERT_EQ(probe->snapshots().size(), 50);
    EXPECT_EQ(probe->undoIndex(), 48);

    widget->undo();
    EXPECT_EQ(snapshotOnScreen(), states[49]);
    for (int i = 0; i < 48; ++i)
        widget->undo();
    EXPECT_EQ(snapshotOnScreen(), states[1]);
    EXPECT_EQ(probe->undoIndex(), -1);
    EXPECT_FALSE(probe->undoButton()->isEnabled());
}

TEST_F(UndoTest, UndoAndRedoAtTheEndsDoNothing)
{
    const QString start = snapshotOnScreen();
    widget->undo();
    EXPECT_EQ(snapshotOnScreen(), start);
    EXPECT_EQ(probe->undoIndex(), -1);
    EXPECT_FALSE(probe->redoButton()->isEnabled());

    const QString edited = edit();
    widget->redo();
    EXPECT_EQ(snapshotOnScreen(), edited);
    EXPECT_EQ(probe->undoIndex(), 0);
    EXPECT_FALSE(probe->redoButton()->isEnabled());
}

TEST_F(UndoTest, UndoRedoWalkAndEditAfterUndoKeepsTheUndoneStates)
{
    const QString s0 = snapshotOnScreen();
    const QString s1 = edit(0);
    const QString s2 = edit(1);
    const QString s3 = edit(2);

    widget->undo();
    EXPECT_EQ(snapshotOnScreen(), s2);
    EXPECT_TRUE(probe->redoButton()->isEnabled());
    widget->undo();
    EXPECT_EQ(snapshotOnScreen(), s1);
    EXPECT_TRUE(widget->isModified());

    widget->redo();
    EXPECT_EQ(snapshotOnScreen(), s2);
    widget->redo();
    EXPECT_EQ(snapshotOnScreen(), s3);
    EXPECT_FALSE(probe->redoButton()->isEnabled());
    widget->undo();
    widget->undo();
    ASSERT_EQ(snapshotOnScreen(), s1);

    // An edit now appends: Undo walks back through the undone states first.
    const QString s4 = edit(3);
    EXPECT_FALSE(probe->redoButton()->isEnabled());
    QStringList walk;
    for (int i = 0; i < 4; ++i) {
        widget->undo();
        walk.append(snapshotOnScreen());
    }
    EXPECT_EQ(walk, (QStringList{s3, s2, s1, s0}));
    EXPECT_NE(s4, s1);
}

TEST_F(UndoTest, UndoFollowsTheModeWithoutTakingASnapshot)
{
    probe->advancedButton()->click();
    ASSERT_TRUE(scene().getAdvanced());
    ASSERT_TRUE(probe->actionButtons()[5]->isVisible());
    const int snapshots = probe->snapshots().size();

    widget->undo();
    EXPECT_FALSE(scene().getAdvanced());
    EXPECT_FALSE(probe->actionButtons()[5]->isVisible());
    EXPECT_FALSE(probe->eventButtons()[5]->isVisible());
    widget->redo();
    EXPECT_TRUE(scene().getAdvanced());
    EXPECT_TRUE(probe->eventButtons()[5]->isVisible());
    EXPECT_EQ(probe->snapshots().size(), snapshots);
}

TEST_F(UndoTest, RunAndStopFollowTheRobotAfterUndo)
{
    load(program(false, {set({event("clap"), action("move", {1, 1})})}));
    // An edit after which the program still compiles.
    probe->advancedButton()->click();
    for (bool ready : {false, true}) {
        SCOPED_TRACE(ready);
        widget->onDeviceReadyChanged(ready);
        widget->undo();
        // Both states compile, which would enable Run.
        EXPECT_TRUE(scene().compilationResult.isSuccessful());
        EXPECT_EQ(probe->runButton()->isEnabled(), ready);
        EXPECT_EQ(probe->stopButton()->isEnabled(), ready);
        widget->redo();
        EXPECT_TRUE(scene().compilationResult.isSuccessful());
        EXPECT_EQ(probe->runButton()->isEnabled(), ready);
        EXPECT_EQ(probe->stopButton()->isEnabled(), ready);
    }
}

} // namespace
} // namespace Velkor::RovixPivra::Test
