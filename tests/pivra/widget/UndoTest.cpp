// Undo and redo by whole-scene snapshots.

#include "WidgetFixture.h"

#include "Block.h"
#include "BlockButton.h"
#include "EventActionsSet.h"
#include "ProgramBounds.h"
#include "Scene.h"
#include "Style.h"

#include <QPushButton>
#include <QSet>

#include <cstdlib>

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

// A program of `count` rows (before the empty last row where there is room
// for one) whose rows at the start, in the middle and at the end are full,
// no two alike and each with an event of its own (proximity sensors in the
// base-3 digits of its number among them), so that the program compiles;
// the rows between them are empty, which keeps the program quick to build.
QString bandedRows(int count)
{
    constexpr int band = 5;
    QStringList rows;
    int full = 0;
    for (int i = 0; i < count; ++i) {
        if (i >= band && std::abs(i - count / 2) >= band && i < count - band) {
            rows << set({});
            continue;
        }
        const int n = full++;
        rows << set({event("prox", {n % 3, n / 3 % 3, n / 9 % 3, 0, 0, 0, 0}), action("move", {50, -50})});
    }
    return program(false, rows);
}

// A row's own buttons: removing the row, adding one below it.
void removeRow(Scene& scene, int row)
{
    scene.getSetRow(row)->removeClicked();
}

void addRowBelow(Scene& scene, int row)
{
    scene.getSetRow(row)->addClicked();
}

// Undo and redo of an edit of one place bring back exactly the program and
// code of before and after it, and keep the rows the edit did not touch as
// they are: those after a removed or inserted row are only renumbered. That
// holds whatever the program's size, up to the most rows a program holds,
// where removing a row adds the empty last row the program had no room for.
TEST_F(UndoTest, UndoAndRedoRebuildOnlyTheChangedRows)
{
    QStringList rows;
    for (int i = 0; i < 6; ++i)
        rows << set({event("button", {i % 2, i / 2 % 2, i / 4, 0, 0}), action("move", {i, 0})});
    const QString small = program(false, rows);
    // 3,998 and 3,999 rows and the empty last row; the bound's 4,000 rows,
    // the last one full.
    constexpr int bound = ProgramBounds::maxRows;
    const QString twoFree = bandedRows(bound - 2);
    const QString oneFree = bandedRows(bound - 1);
    const QString atBound = bandedRows(bound);
    // The last row that offers its delete button.
    const auto lastRemovable = [](const Scene& s) { return s.setsCount() - 2; };
    const struct
    {
        const char* name;
        const QString& program;
        std::function<void(Scene&)> edit;
        int builtByUndo;
        int builtByRedo;
        Compiler::ErrorType error = Compiler::NoError;
    } edits[] = {
        {"row removed", small, [](Scene& s) { s.removeSet(2); }, 1, 0},
        {"row inserted", small, [](Scene& s) { s.insertSet(2); }, 0, 1},
        {"value edited", small,
         [](Scene& s) {
             Block* move = s.getSetRow(3)->getActionBlock(QStringLiteral("move"));
             move->setValue(1, 100);
             emit move->undoCheckpoint();
         },
         1, 1},
        {"made a duplicate", small,
         [](Scene& s) {
             Block* button = s.getSetRow(0)->getEventBlock();
             button->setValue(0, 1);
             emit button->undoCheckpoint();
         },
         1, 1, Compiler::DuplicateEvent},
        {"first of 3998 rows removed", twoFree, [](Scene& s) { removeRow(s, 0); }, 1, 0},
        {"middle of 3998 rows removed", twoFree, [](Scene& s) { removeRow(s, 1999); }, 1, 0},
        {"last of 3998 rows removed", twoFree, [&](Scene& s) { removeRow(s, lastRemovable(s)); }, 1, 0},
        {"row inserted among 3998 rows", twoFree, [](Scene& s) { addRowBelow(s, 1999); }, 0, 1},
        {"first of 3999 rows removed", oneFree, [](Scene& s) { removeRow(s, 0); }, 1, 0},
        {"middle of 3999 rows removed", oneFree, [](Scene& s) { removeRow(s, 1999); }, 1, 0},
        {"last of 3999 rows removed", oneFree, [&](Scene& s) { removeRow(s, lastRemovable(s)); }, 1, 0},
        // At the bound the removal brings the empty last row, which Redo
        // builds again.
        {"first of 4000 rows removed", atBound, [](Scene& s) { removeRow(s, 0); }, 1, 1},
        {"middle of 4000 rows removed", atBound, [](Scene& s) { removeRow(s, 2000); }, 1, 1},
        {"last removable of 4000 rows removed", atBound, [&](Scene& s) { removeRow(s, lastRemovable(s)); }, 1,
         1},
    };
    const auto rowsOnScreen = [this] {
        QList<const EventActionsSet*> shown;
        for (int i = 0; i < scene().setsCount(); ++i) {
            const EventActionsSet* row = scene().getSetRow(i);
            EXPECT_EQ(row->getRow(), i);
            EXPECT_EQ(row->pos(), QPointF(0, i * Style::eventActionsSetRowStep));
            shown << row;
        }
        return shown;
    };
    const auto built = [](const QList<const EventActionsSet*>& before,
                          const QList<const EventActionsSet*>& after) {
        const QSet<const EventActionsSet*> kept(before.begin(), before.end());
        return int(std::count_if(after.begin(), after.end(),
                                 [&kept](const EventActionsSet* row) { return !kept.contains(row); }));
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.name);
        load(edit.program);
        // The rows of the program and the empty last row where there is room.
        ASSERT_EQ(scene().setsCount(), std::min(int(edit.program.count("<set>")) + 1, bound));
        widget->processCompilationResult();
        const QString before = snapshotOnScreen();
        const auto codeBefore = log().displayed.last().code;
        const auto result = scene().compilationResult;

        edit.edit(scene());
        const QString after = snapshotOnScreen();
        const auto codeAfter = scene().getCode();
        const auto resultAfter = scene().compilationResult;
        ASSERT_NE(after, before);
        ASSERT_EQ(resultAfter.errorType, edit.error);
        const auto edited = rowsOnScreen();

        log().clear();
        widget->undo();
        EXPECT_EQ(snapshotOnScreen(), before);
        const auto undone = rowsOnScreen();
        EXPECT_EQ(built(edited, undone), edit.builtByUndo);
        EXPECT_EQ(scene().compilationResult.errorType, result.errorType);
        ASSERT_FALSE(log().displayed.isEmpty());
        EXPECT_EQ(log().displayed.last().code, codeBefore);

        log().clear();
        widget->redo();
        EXPECT_EQ(snapshotOnScreen(), after);
        EXPECT_EQ(built(undone, rowsOnScreen()), edit.builtByRedo);
        EXPECT_EQ(scene().getCode(), codeAfter);
        EXPECT_EQ(scene().compilationResult.errorType, resultAfter.errorType);
        EXPECT_EQ(scene().compilationResult.errorRow, resultAfter.errorRow);
        EXPECT_EQ(scene().compilationResult.otherRow, resultAfter.otherRow);
        for (int i = 0; i < scene().setsCount(); ++i) {
            const bool marked = i == resultAfter.errorRow || i == resultAfter.otherRow;
            EXPECT_EQ(scene().getSetRow(i)->getErrorType(),
                      marked ? resultAfter.errorType : Compiler::NoError)
                << i;
        }
    }
}

} // namespace
} // namespace Velkor::RovixPivra::Test
