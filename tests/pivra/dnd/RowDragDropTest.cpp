/*
 * Tests drags inside a Scene: palette cards dropped into rows, whole rows dropped onto rows, and
 * single cards moved within a row, between rows or onto palette buttons. A drag starts when a
 * mouse move with the left button held is sent to a row, a card or a BlockButton. SceneDropRunner,
 * built with a scene and a target point, or WidgetDropRunner, built with a widget, then ends the
 * drag there. Each test describes the rows afterwards as compact strings and also checks undo
 * checkpoints, selection and each row's drag state. Slot positions are worked out from the layout
 * constants S, W and rowStep, so tests hit the middle of a given slot.
 */
#include "../scene/ProgramFixture.h"
#include "Block.h"
#include "BlockButton.h"
#include "EventActionsSet.h"
#include "QtPrinters.h"
#include "ResizingView.h"
#include "Scene.h"
#include "SceneDropRunner.h"
#include "Style.h"

#include <QApplication>
#include <QDrag>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace Velkor::RovixPivra;
using namespace Velkor::RovixPivra::Test;

namespace {

// S is the margin before the first card and between cards, W is a card's side, and rowStep is the
// vertical distance between two rows, all as used by eventSlot and actionSlot.
constexpr qreal S = 40;
constexpr qreal W = 256;
constexpr qreal rowStep = 440;

// "event|action,action" for a row, "-" for an empty event slot.
std::string describe(const EventActionsSet* row)
{
    // For example, a row with event "button" and actions move and sound gives "button|move,sound",
    // and a row with no cards gives "-|".
    QStringList actions;
    for (int i = 0; i < row->actionBlocksCount(); ++i)
        actions << row->getActionBlock(i)->getName();
    const QString event = row->getEventBlock() ? row->getEventBlock()->getName() : QStringLiteral("-");
    return (event + QLatin1Char('|') + actions.join(QLatin1Char(','))).toStdString();
}

// The rows of a scene, separated by "; ".
std::string rows(const Scene& scene)
{
    std::string result;
    for (int i = 0; i < scene.setsCount(); ++i)
        result += (i ? "; " : "") + describe(scene.getSetRow(i));
    return result;
}

// Scene position of the middle of the event slot, or of action slot k, of a row.
QPointF eventSlot(int row)
{
    // For row 1 this gives (40 + 128, 440 + 40 + 128) = (168, 608).
    return QPointF(S + W / 2, row * rowStep + S + W / 2);
}

QPointF actionSlot(const Scene& scene, int row, int k)
{
    const EventActionsSet* set = scene.getSetRow(row);
    // Action slots start after the row's column position, the event column and one margin, and
    // each further slot is S + W = 296 to the right; slot 1 lies at colPos + colWidth + 40 + 296 +
    // 128.
    return QPointF(set->getColumnPos() + Style::eventActionsSetColumnWidth + S + k * (S + W) + W / 2,
                   row * rowStep + S + W / 2);
}

// A press at `from` followed by a move far enough to start a drag.
void dragItem(QGraphicsScene& scene, QGraphicsItem* item, const QPointF& from,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The button-down and current screen positions are 100 pixels apart on both axes, while the
    // scene position stays at from, so the drag is seen as starting at from.
    QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
    move.setButtons(Qt::LeftButton);
    move.setButtonDownScreenPos(Qt::LeftButton, QPoint(0, 0));
    move.setScreenPos(QPoint(100, 100));
    move.setButtonDownScenePos(Qt::LeftButton, from);
    move.setScenePos(from);
    // The item receives its position in its own coordinates, mapped from the scene point.
    move.setPos(item->mapFromScene(from));
    move.setModifiers(modifiers);
    scene.sendEvent(item, &move);
}

// Loads "button|move,sound; clap|sound,colortop"; the loaded scene also ends with an empty row, so
// rows() starts as "...; -|".
std::unique_ptr<Scene> twoRows(bool advanced = false)
{
    return loadScene(program(advanced, {set({event(QStringLiteral("button")), action(QStringLiteral("move")),
                                             action(QStringLiteral("sound"))}),
                                        set({event(QStringLiteral("clap")), action(QStringLiteral("sound")),
                                             action(QStringLiteral("colortop"))})}));
}

// Every palette card dropped into a row, at each slot, with and without that card.
struct PaletteDropCase
{
    const char* row;   // cards of row 0 as a program set
    const char* card;  // palette card
    qreal x;           // pointer x: slot index >= 0, or -1 for over the event card
    const char* after; // row 0 afterwards
    bool accepted;
};

class PaletteDrop : public ::testing::TestWithParam<PaletteDropCase>
{};

TEST_P(PaletteDrop, LandsWhereThePointerIs)
{
    const PaletteDropCase c = GetParam();
    QStringList cards;
    // Only "button" and "clap" are placed as event cards; every other name becomes an action, so a
    // row string cannot start with another event.
    for (const QString& name : QString::fromLatin1(c.row).split(QLatin1Char(','), Qt::SkipEmptyParts))
        cards << (name == QLatin1String("button") || name == QLatin1String("clap") ? event(name)
                                                                                   : action(name));
    auto scene = loadScene(program(false, {set(cards)}));
    BlockButton button(QString::fromLatin1(c.card), nullptr);
    QSignalSpy changed(&button, &BlockButton::contentChanged);
    QSignalSpy undo(&button, &BlockButton::undoCheckpoint);

    const QPointF target = c.x < 0 ? eventSlot(0) : actionSlot(*scene, 0, int(c.x));
    SceneDropRunner runner(scene.get(), target);
    // Named press, but it is a left-button move like dragFrom, which the button turns into a drag
    // that the runner drops at target.
    QMouseEvent press(QEvent::MouseMove, QPointF(3, 3), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&button, &press);

    EXPECT_EQ(runner.runs, 1);
    EXPECT_EQ(describe(scene->getSetRow(0)), c.after);
    EXPECT_EQ(changed.count(), c.accepted ? 1 : 0);
    EXPECT_EQ(undo.count(), c.accepted ? 1 : 0);
    // Whatever happened, the row is at rest and the program ends with one empty row.
    EXPECT_EQ(scene->getSetRow(0)->getDnDState(), EventActionsSet::DnDNone);
    // A row widened while a card hovered over it must return to its basic width after the drop.
    EXPECT_EQ(scene->getSetRow(0)->getCurrentWidth(), scene->getSetRow(0)->getBasicWidth());
    EXPECT_TRUE(scene->getSetRow(scene->setsCount() - 1)->isEmpty());
    if (c.accepted) {
        EXPECT_TRUE(scene->getSetRow(0)->isSelected());
    }
}

// A card dropped into action slot k is inserted at k, and one dropped over the event card is
// appended at the end. A row already holding "move" refuses a second one and stays as it was. An
// event card replaces the row's event wherever it lands. Dropped into the empty row, an action
// gives "-|move" and an event gives "prox|".
INSTANTIATE_TEST_SUITE_P(
    Cases, PaletteDrop,
    ::testing::Values(PaletteDropCase{"button,sound,colortop", "move", 0, "button|move,sound,colortop", true},
                      PaletteDropCase{"button,sound,colortop", "move", 1, "button|sound,move,colortop", true},
                      PaletteDropCase{"button,sound,colortop", "move", 2, "button|sound,colortop,move", true},
                      PaletteDropCase{"button,sound,colortop", "move", -1, "button|sound,colortop,move",
                                      true},
                      PaletteDropCase{"button,sound", "move", 1, "button|sound,move", true},
                      PaletteDropCase{"button,move,sound", "move", 0, "button|move,sound", false},
                      PaletteDropCase{"button,move,sound", "move", 1, "button|move,sound", false},
                      PaletteDropCase{"", "move", 0, "-|move", true},
                      PaletteDropCase{"button,sound", "clap", -1, "clap|sound", true},
                      PaletteDropCase{"button,sound", "clap", 0, "clap|sound", true},
                      PaletteDropCase{"", "prox", -1, "prox|", true}));

// The row is grabbed at (20, 5), left of its event slot. Dropping row 0 onto row 1 swaps the two
// rows, and with Ctrl it overwrites row 1 with a copy of row 0. Either way the scene emits one
// undo checkpoint and the target row becomes the only selected item.
TEST(RowDrag, MoveSwapsAndCopyOverwritesWithOneUndoSnapshot)
{
    for (const bool copy : {false, true}) {
        SCOPED_TRACE(copy ? "copy" : "move");
        auto scene = twoRows();
        QSignalSpy undo(scene.get(), &Scene::undoCheckpoint);
        EventActionsSet* a = scene->getSetRow(0);
        EventActionsSet* b = scene->getSetRow(1);
        scene->clearSelection();

        // The same left strip one row lower, at (20, 445), inside row 1.
        SceneDropRunner runner(scene.get(), QPointF(S / 2, rowStep + 5));
        dragItem(*scene, a, QPointF(S / 2, 5), copy ? Qt::ControlModifier : Qt::NoModifier);

        EXPECT_EQ(runner.runs, 1);
        EXPECT_EQ(rows(*scene), copy ? "button|move,sound; button|move,sound; -|"
                                     : "clap|sound,colortop; button|move,sound; -|");
        EXPECT_EQ(undo.count(), 1);
        EXPECT_EQ(scene->selectedItems(), QList<QGraphicsItem*>{b});
        EXPECT_FALSE(a->isBeingDragged());
        EXPECT_EQ(b->getDnDState(), EventActionsSet::DnDNone);
        EXPECT_EQ(a->getDnDState(), EventActionsSet::DnDNone);
        // The program is compiled again and marked changed.
        EXPECT_TRUE(scene->isModified());
    }
}

TEST(RowDrag, OntoItselfOrNowhereChangesNothing)
{
    // Dropped onto its own start point or at a point outside every row, the row must come back
    // unchanged, with no undo checkpoint and no drag state left.
    for (const QPointF target : {QPointF(S / 2, 5), QPointF(-500, -500)}) {
        auto scene = twoRows();
        QSignalSpy undo(scene.get(), &Scene::undoCheckpoint);
        const std::string before = rows(*scene);
        SceneDropRunner runner(scene.get(), target);
        dragItem(*scene, scene->getSetRow(0), QPointF(S / 2, 5));
        EXPECT_EQ(runner.runs, 1);
        EXPECT_EQ(rows(*scene), before);
        EXPECT_EQ(undo.count(), 0);
        EXPECT_FALSE(scene->getSetRow(0)->isBeingDragged());
    }
}

// Copying row 1 onto the empty last row (y = 885) fills that row, and a new empty row is appended
// after it.
TEST(RowDrag, OntoTheLastRowKeepsAnEmptyRowAtTheEnd)
{
    auto scene = twoRows();
    SceneDropRunner runner(scene.get(), QPointF(S / 2, 2 * rowStep + 5));
    dragItem(*scene, scene->getSetRow(1), QPointF(S / 2, rowStep + 5), Qt::ControlModifier);
    EXPECT_EQ(rows(*scene), "button|move,sound; clap|sound,colortop; clap|sound,colortop; -|");
}

// Moving colortop from slot 2 to slot 0 exchanges it with move, giving "colortop,sound,move". The
// very same Block object must stay in the row, visible, no longer marked as dragged, and at slot
// 0's position.
TEST(CardDrag, ReorderingWithinTheRowKeepsTheDraggedCard)
{
    auto scene = loadScene(
        program(false, {set({event(QStringLiteral("button")), action(QStringLiteral("move")),
                             action(QStringLiteral("sound")), action(QStringLiteral("colortop"))})}));
    EventActionsSet* row = scene->getSetRow(0);
    QPointer<Block> dragged = row->getActionBlock(2);
    QSignalSpy undo(scene.get(), &Scene::undoCheckpoint);

    SceneDropRunner runner(scene.get(), actionSlot(*scene, 0, 0));
    dragItem(*scene, dragged, actionSlot(*scene, 0, 2));
    // Runs deferred deletes, so that a card removed with deleteLater during the drop would show as
    // a null QPointer below.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_TRUE(dragged);
    EXPECT_EQ(describe(row), "button|colortop,sound,move");
    EXPECT_EQ(row->getActionBlock(0), dragged.data());
    EXPECT_TRUE(dragged->isVisible());
    EXPECT_FALSE(dragged->beingDragged);
    // Top-left of slot 0: half a card left of the slot's middle, and S below the top of the row.
    EXPECT_EQ(dragged->pos(), QPointF(actionSlot(*scene, 0, 0).x() - W / 2, S));
    EXPECT_EQ(undo.count(), 1);
}

struct CardDragCase
{
    const char* what;
    int fromRow;
    int fromSlot; // -1: the event card, -2: the state filter
    int toRow;
    int toSlot;
    bool control;
    const char* after;
};

class CardDrag : public ::testing::TestWithParam<CardDragCase>
{};

TEST_P(CardDrag, BetweenRows)
{
    const CardDragCase c = GetParam();
    SCOPED_TRACE(c.what);
    auto scene = twoRows();
    EventActionsSet* from = scene->getSetRow(c.fromRow);
    // A negative fromSlot picks the event card, both for the card and for where the drag starts.
    Block* card = c.fromSlot < 0 ? from->getEventBlock() : from->getActionBlock(c.fromSlot);
    const QPointF start = c.fromSlot < 0 ? eventSlot(c.fromRow) : actionSlot(*scene, c.fromRow, c.fromSlot);
    const QPointF target = c.toSlot < 0 ? eventSlot(c.toRow) : actionSlot(*scene, c.toRow, c.toSlot);

    SceneDropRunner runner(scene.get(), target);
    dragItem(*scene, card, start, c.control ? Qt::ControlModifier : Qt::NoModifier);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(rows(*scene), c.after);
}

// An event dragged onto another row's event replaces it and leaves its own row without one; with
// Ctrl, dropped on an action slot, it replaces the target row's event and stays in its own row. An
// action moves into a row that lacks it, but not into one that already holds it. Dropped on the
// empty row, it fills that row and a new empty row is appended.
INSTANTIATE_TEST_SUITE_P(Cases, CardDrag,
                         ::testing::Values(CardDragCase{"event replaces event", 0, -1, 1, -1, false,
                                                        "-|move,sound; button|sound,colortop; -|"},
                                           CardDragCase{"event copied", 0, -1, 1, 0, true,
                                                        "button|move,sound; button|sound,colortop; -|"},
                                           CardDragCase{"event onto itself", 0, -1, 0, -1, false,
                                                        "button|move,sound; clap|sound,colortop; -|"},
                                           CardDragCase{"action to a row without it", 0, 0, 1, 0, false,
                                                        "button|sound; clap|move,sound,colortop; -|"},
                                           CardDragCase{"action to a row holding it", 1, 0, 0, 0, false,
                                                        "button|move,sound; clap|sound,colortop; -|"},
                                           CardDragCase{"action to the empty row", 0, 0, 2, 0, false,
                                                        "button|sound; clap|sound,colortop; -|move; -|"}));

// A state filter dragged without Ctrl is still copied: the source keeps its values, and the target
// row's filter gets 1 and 2.
TEST(CardDrag, StateFilterIsCopiedAndOnlyIntoAStateSlot)
{
    auto scene = loadScene(program(
        true,
        {set({event(QStringLiteral("button")), stateFilter({1, 2, 0, 0}), action(QStringLiteral("move"))}),
         set({event(QStringLiteral("clap")), stateFilter({0, 0, 0, 0}), action(QStringLiteral("sound"))})}));
    EventActionsSet* source = scene->getSetRow(0);
    const QPointF start(source->getStateFilterBlock()->scenePos() + QPointF(W / 2, W / 2));
    // The same point one row lower, over row 1's state filter.
    SceneDropRunner runner(scene.get(), QPointF(start.x(), start.y() + rowStep));
    dragItem(*scene, source->getStateFilterBlock(), start);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_NE(source->getStateFilterBlock(), nullptr);
    EXPECT_EQ(source->getStateFilterBlock()->getValue(0), 1);
    const Block* received = scene->getSetRow(1)->getStateFilterBlock();
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(received->getValue(0), 1);
    EXPECT_EQ(received->getValue(1), 2);

    // A row in basic mode has nowhere to put a state filter.
    auto basic = twoRows();
    // The drop goes straight to row 0 at (50, 50) in the row's coordinates, just inside its first
    // card slot, with no drag in between.
    std::unique_ptr<Block> filter(Block::createBlock(QStringLiteral("statefilter"), true));
    std::unique_ptr<QMimeData> data(filter->mimeData());
    QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
    drop.setMimeData(data.get());
    drop.setPos(QPointF(S + 10, S + 10));
    drop.setProposedAction(Qt::CopyAction);
    basic->sendEvent(basic->getSetRow(0), &drop);
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_EQ(basic->getSetRow(0)->getStateFilterBlock(), nullptr);
}

TEST(CardDrag, OntoAPaletteButtonOfItsType)
{
    // Onto another event card's button the card leaves its row; onto an
    // action button it is refused and stays.
    for (const bool sameType : {true, false}) {
        auto scene = twoRows();
        // "prox" is an event card like the dragged "button", while "move" is an action.
        BlockButton button(sameType ? QStringLiteral("prox") : QStringLiteral("move"), nullptr);
        QSignalSpy undo(scene.get(), &Scene::undoCheckpoint);
        WidgetDropRunner runner(&button);
        dragItem(*scene, scene->getSetRow(0)->getEventBlock(), eventSlot(0));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(describe(scene->getSetRow(0)), sameType ? "-|move,sound" : "button|move,sound");
        EXPECT_EQ(undo.count(), sameType ? 1 : 0);
    }
}

// Recorder returns IgnoreAction, so the three drags leave the row unchanged, as the last check
// confirms.
TEST(CardDrag, PictureHasTheSizeTheViewShows)
{
    class Recorder : public DragRunner
    {
    public:
        Recorder() { install(this); }
        ~Recorder() override { install(nullptr); }
        QSize size;

    protected:
        Qt::DropAction run(QDrag* drag, Qt::DropActions) override
        {
            size = drag->pixmap().size();
            return Qt::IgnoreAction;
        }
    } recorder;

    auto scene = twoRows();
    // Without a view, and with a view that does not scale to its width, the card keeps its size.
    dragItem(*scene, scene->getSetRow(0)->getEventBlock(), eventSlot(0));
    EXPECT_EQ(recorder.size, QSize(256, 256));
    {
        QGraphicsView plain(scene.get());
        // A plain QGraphicsView scaled to one half leaves the picture at 256; only a
        // ResizingView's computed scale shrinks it.
        plain.scale(0.5, 0.5);
        dragItem(*scene, scene->getSetRow(0)->getEventBlock(), eventSlot(0));
        EXPECT_EQ(recorder.size, QSize(256, 256));
    }
    ResizingView view(scene.get());
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.resize(1000, 655);
    view.show();
    QApplication::processEvents();
    view.recomputeScale();
    // The side is truncated toward zero, as in the palette button's drag.
    const int side = int(256 * view.getComputedScale());
    ASSERT_LT(side, 256);
    dragItem(*scene, scene->getSetRow(0)->getEventBlock(), eventSlot(0));
    EXPECT_EQ(recorder.size, QSize(side, side));
    EXPECT_EQ(describe(scene->getSetRow(0)), "button|move,sound");
}

TEST(DragSource, RowsClearedDuringTheDrag)
{
    // The nested loop of a drag may run anything, a new program included,
    // which deletes the dragged card or row.
    class Clearing : public DragRunner
    {
    public:
        Clearing() { install(this); }
        // Uninstalls itself so that drags after this test are not sent to a runner that no longer
        // exists.
        ~Clearing() override { install(nullptr); }
        Scene* scene = nullptr;

    protected:
        Qt::DropAction run(QDrag*, Qt::DropActions) override
        {
            // Clears the whole scene while the drag is still running, then reports a move, which
            // would normally remove the source card.
            scene->clear(false);
            return Qt::MoveAction;
        }
    } clearing;

    for (const bool wholeRow : {false, true}) {
        auto scene = twoRows();
        clearing.scene = scene.get();
        QPointer<EventActionsSet> row = scene->getSetRow(0);
        QPointer<Block> card = row->getActionBlock(0);
        if (wholeRow)
            dragItem(*scene, row, QPointF(S / 2, 5));
        else
            dragItem(*scene, card, actionSlot(*scene, 0, 0));
        // Both pointers must be null: the row and its card were deleted during the drag, and the
        // code after the drag must not have used them.
        EXPECT_FALSE(row);
        EXPECT_FALSE(card);
    }
}

} // namespace
