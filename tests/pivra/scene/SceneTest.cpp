/*
 * Drives a Scene through the calls an editing widget makes, then checks its rows, compiler result,
 * error markers, signals and geometry. Those calls are palette additions, row insertion and
 * removal, mode switches, card edits, reading, snapshots and restores. Programs are built as text
 * with the fixture helpers program, set, event, action and stateFilter, and opened with loadScene.
 * Signal spies count only what is emitted after they are attached, so each test attaches them once
 * its setup is done. Several tests are tables of cases, each run on a new scene under
 * SCOPED_TRACE, and two helpers inspect a scene from outside: rowButtonsShown paints it first, and
 * cardsNotHeld compares its items with the cards its rows hold.
 */
#include "AddRemoveButton.h"
#include "Block.h"
#include "EventActionsSet.h"
#include "ProgramBounds.h"
#include "ProgramFixture.h"

#include <QGraphicsLineItem>
#include <QGraphicsSvgItem>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace Velkor::RovixPivra::Test {
namespace {

// Shared cards for the tests below. forward and noButton differ only in their first value, so rows
// using them do not duplicate each other, while two rows that both use noButton do.
const QString top = action(QStringLiteral("colortop"), {1, 2, 3});
const QString move = action(QStringLiteral("move"), {0, 0});
const QString noButton = event(QStringLiteral("button"), {0, 0, 0, 0, 0, 0, 0});
const QString forward = event(QStringLiteral("button"), {1, 0, 0, 0, 0, 0, 0});

// Formats a point as "(x, y)" so a failed position check prints the actual value.
std::string text(const QPointF& p)
{
    return "(" + std::to_string(p.x()) + ", " + std::to_string(p.y()) + ")";
}

// Counts what a scene tells its editing widget.
struct SceneSpies
{
    // The spies connect here, so a test builds SceneSpies after its setup to count only the
    // signals caused by the step under test.
    explicit SceneSpies(Scene& scene)
        : recompiled(&scene, &Scene::contentRecompiled), checkpoints(&scene, &Scene::undoCheckpoint),
          modified(&scene, &Scene::modifiedStatusChanged)
    {}
    QSignalSpy recompiled;
    QSignalSpy checkpoints;
    QSignalSpy modified;
};

// A default scene holds just one empty row at the origin, compiles without error, has -1 for both
// error rows, and starts unmodified.
TEST(Scene, NewSceneHoldsOneEmptyRowAndCompiledNothing)
{
    Scene scene;
    ASSERT_EQ(scene.setsCount(), 1);
    EXPECT_EQ(scene.getSetRow(0)->pos(), QPointF(0, 0));
    EXPECT_TRUE(scene.isEmpty());
    EXPECT_EQ(scene.compilationResult.errorType, Compiler::NoError);
    EXPECT_EQ(scene.compilationResult.errorRow, -1);
    EXPECT_EQ(scene.compilationResult.otherRow, -1);
    EXPECT_FALSE(scene.isModified());
    // One 816-wide row, with room for the markers and the last add button.
    EXPECT_EQ(scene.sceneRect(), QRectF(-96, -40, 816 + 176, 574));
}

// A palette event lands in row 0 because it is the first row without an event. Filling that row
// makes a new empty row appear at y = 440, one row height below.
TEST(Scene, PaletteEventGoesToTheFirstFreeRow)
{
    Scene scene;
    SceneSpies spies(scene);
    EXPECT_EQ(scene.addEvent(QStringLiteral("button")), scene.getSetRow(0));
    EXPECT_TRUE(scene.getSetRow(0)->hasEventBlock());
    EXPECT_TRUE(scene.selectedItems().isEmpty());
    ASSERT_EQ(scene.setsCount(), 2);
    EXPECT_EQ(scene.getSetRow(1)->pos(), QPointF(0, 440));
    // The filled row has an event but no action, so the compiler reports MissingAction on row 0.
    // The missing-block marker sits beside that row at (-84, 136), and the error marker stays
    // hidden.
    EXPECT_EQ(scene.compilationResult.errorType, Compiler::MissingAction);
    EXPECT_EQ(scene.compilationResult.errorRow, 0);
    EXPECT_TRUE(scene.getMissingBlockMarker()->isVisible());
    EXPECT_EQ(scene.getMissingBlockMarker()->pos(), QPointF(-84, 136));
    EXPECT_FALSE(scene.getErrorMarker()->isVisible());
    EXPECT_TRUE(scene.isModified());
    // The palette addition counts as one undo step.
    EXPECT_EQ(spies.checkpoints.count(), 1);
    // An unknown card name adds nothing and returns nullptr.
    EXPECT_EQ(scene.addEvent(QStringLiteral("nonsense")), nullptr);
}

// When a row is selected, palette cards go to that row instead of the first free row.
TEST(Scene, PaletteCardsGoToTheSelectedRow)
{
    Scene scene;
    scene.addEvent(QStringLiteral("clap"));
    scene.addAction(QStringLiteral("move"));
    EventActionsSet* row = scene.getSetRow(0);
    ASSERT_EQ(row->actionBlocksCount(), 1);
    row->setSoleSelection();

    // Spies attach only after the selection, so the counts below cover just the repeated move.
    SceneSpies spies(scene);
    // The row already holds a move card, so adding it again keeps one move card and emits no
    // signal.
    EXPECT_EQ(scene.addAction(QStringLiteral("move")), row);
    EXPECT_EQ(row->actionBlocksCount(), 1);
    EXPECT_EQ(spies.recompiled.count() + spies.checkpoints.count() + spies.modified.count(), 0);

    // A new action is appended, and a new event replaces the row's clap event. The row stays
    // selected and no row is added, so there are still two rows.
    scene.addAction(QStringLiteral("sound"));
    scene.addEvent(QStringLiteral("button"));
    EXPECT_EQ(row->actionBlocksCount(), 2);
    EXPECT_EQ(row->getEventBlock()->getName(), "button");
    EXPECT_EQ(scene.getSelectedSet(), row);
    EXPECT_EQ(scene.setsCount(), 2);
}

// One row of the marker table: the program text, the expected error and its row, the marker that
// should show, and that marker's position.
struct MarkerCase
{
    const char* name;
    QString program;
    Compiler::ErrorType type;
    int row;
    int otherRow;
    // A function pointer rather than an item, because the marker can only be looked up once each
    // case has built its scene.
    QGraphicsItem* (*shown)(const Scene&); // the one image marker expected visible
    QPointF position;
};

// Adapters matching MarkerCase::shown, so a case can name which marker it expects.
QGraphicsItem* missingMarker(const Scene& s)
{
    return s.getMissingBlockMarker();
}
QGraphicsItem* errorMarker(const Scene& s)
{
    return s.getErrorMarker();
}

TEST(Scene, ErrorMarkersTable)
{
    // Marker positions follow y = 136 + 440 × row: row 0 gives 136, row 1 gives 576 and row 2
    // gives 1016, always at x = -84. In this data, the missing-block marker marks an incomplete
    // row that no complete row follows, even when an empty row comes before it. The error marker
    // marks an incomplete row that a complete row follows.
    const MarkerCase cases[] = {
        {"missing action in the last row",
         program(false, {set({forward, move}), set({noButton})}),
         Compiler::MissingAction,
         1,
         -1,
         missingMarker,
         {-84, 576}},
        {"missing event in the last row",
         program(false, {set({move})}),
         Compiler::MissingEvent,
         0,
         -1,
         missingMarker,
         {-84, 136}},
        {"incomplete row followed by a complete one",
         program(false, {set({noButton}), set({forward, move})}),
         Compiler::MissingAction,
         0,
         -1,
         errorMarker,
         {-84, 136}},
        {"empty row before the incomplete last row",
         program(false, {set({forward, move}), set({}), set({move})}),
         Compiler::MissingEvent,
         2,
         -1,
         missingMarker,
         {-84, 1016}},
    };
    // Each case loads its own scene, so no case sees the markers left by another.
    for (const MarkerCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto scene = loadScene(c.program);
        EXPECT_EQ(scene->compilationResult.errorType, c.type);
        EXPECT_EQ(scene->compilationResult.errorRow, c.row);
        QGraphicsItem* expected = c.shown(*scene);
        // Exactly one of the two single-row markers is visible: the one the case names.
        for (QGraphicsItem* marker : {missingMarker(*scene), errorMarker(*scene)})
            EXPECT_EQ(marker->isVisible(), marker == expected);
        // The second error marker and the link line belong only to errors that involve two rows,
        // so they stay hidden here.
        EXPECT_FALSE(scene->getOtherErrorMarker()->isVisible());
        EXPECT_FALSE(scene->getErrorLinkLine()->isVisible());
        EXPECT_EQ(expected->pos(), c.position) << text(expected->pos());
        // Only the reported row carries the error type. Every other row, including empty ones,
        // reports NoError.
        for (int i = 0; i < scene->setsCount(); ++i)
            EXPECT_EQ(scene->getSetRow(i)->getErrorType(), i == c.row ? c.type : Compiler::NoError);
    }
}

// Both rows use noButton, so the compiler reports DuplicateEvent and flags both rows. The empty
// row 2 stays clean.
TEST(Scene, DuplicateMarksBothRowsAndLinksThem)
{
    auto scene = loadScene(program(false, {set({noButton, move}), set({noButton, top})}));
    EXPECT_EQ(scene->compilationResult.errorType, Compiler::DuplicateEvent);
    EXPECT_EQ(scene->getSetRow(0)->getErrorType(), Compiler::DuplicateEvent);
    EXPECT_EQ(scene->getSetRow(1)->getErrorType(), Compiler::DuplicateEvent);
    EXPECT_EQ(scene->getSetRow(2)->getErrorType(), Compiler::NoError);
    EXPECT_TRUE(scene->getErrorMarker()->isVisible());
    EXPECT_TRUE(scene->getOtherErrorMarker()->isVisible());
    EXPECT_FALSE(scene->getMissingBlockMarker()->isVisible());
    // The error marker is at row 1 (136 + 440 = 576) and the other marker is at row 0 (136). The
    // link line runs at x = -52 from y = 252 to 524, between the two markers.
    EXPECT_EQ(scene->getErrorMarker()->pos(), QPointF(-84, 576));
    EXPECT_EQ(scene->getOtherErrorMarker()->pos(), QPointF(-84, 136));
    EXPECT_EQ(scene->getErrorLinkLine()->line(), QLineF(-52, 252, -52, 524));

    // Mending the program hides every mark.
    scene->getSetRow(1)->removeBlock(scene->getSetRow(1)->getActionBlock(QStringLiteral("colortop")));
    // Changing row 1's event to clap ends the duplicate. Row 1 also gets a move action to replace
    // the removed colortop, so the row stays complete and the whole program compiles.
    scene->getSetRow(1)->addEventBlock(Block::createBlock(QStringLiteral("clap")));
    scene->getSetRow(1)->addActionBlock(Block::createBlock(QStringLiteral("move")), -1);
    EXPECT_TRUE(scene->compilationResult.isSuccessful());
    // A braced list of mixed item types needs an explicit initializer_list of the base pointer
    // type to be iterated.
    for (QGraphicsItem* marker :
         std::initializer_list<QGraphicsItem*>{scene->getErrorMarker(), scene->getOtherErrorMarker(),
                                               scene->getErrorLinkLine(), scene->getMissingBlockMarker()})
        EXPECT_FALSE(marker->isVisible());
    EXPECT_EQ(scene->getSetRow(0)->getErrorType(), Compiler::NoError);
}

// Removing row 0 shifts the other rows up: each row's getRow matches its new index and its y
// becomes 440 × index.
TEST(Scene, RemovingARowRenumbersTheOthers)
{
    auto scene = loadScene(program(false, {set({forward, move}), set({noButton, top}), set({})}));
    EventActionsSet* second = scene->getSetRow(1);
    SceneSpies spies(*scene);
    scene->removeSet(0);
    ASSERT_EQ(scene->setsCount(), 2);
    // The old row 1 object is kept and moved up, not rebuilt.
    EXPECT_EQ(scene->getSetRow(0), second);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(scene->getSetRow(i)->getRow(), i);
        EXPECT_EQ(scene->getSetRow(i)->pos(), QPointF(0, 440 * i));
    }
    // The removal is one undo step and one recompile.
    EXPECT_EQ(spies.checkpoints.count(), 1);
    EXPECT_EQ(spies.recompiled.count(), 1);
    EXPECT_TRUE(scene->isModified());
    // value() returns an empty string when the index is out of range, so a missing entry fails the
    // comparison instead of crashing. The expected text is the code of the noButton/colortop row.
    EXPECT_EQ(scene->getCode().value(2).toStdString(), "\tcall leds.top(1,2,3)\n\temit pair_run 0\n\n");
}

// Indexes below zero, equal to setsCount, or far beyond it are ignored. The program text is
// unchanged and no signal or modified flag follows.
TEST(Scene, RemovingARowOutOfRangeChangesNothing)
{
    auto scene = loadScene(program(false, {set({forward, move}), set({})}));
    const QString before = scene->toString();
    SceneSpies spies(*scene);
    for (int row : {-1, 2, 100}) {
        scene->removeSet(row);
        EXPECT_EQ(scene->setsCount(), 2);
    }
    EXPECT_EQ(scene->toString(), before);
    EXPECT_EQ(spies.recompiled.count() + spies.checkpoints.count() + spies.modified.count(), 0);
    EXPECT_FALSE(scene->isModified());
}

// The one-set program opens as two rows: the complete row and an empty last row. Removing the
// complete row leaves only the empty row, and an empty program compiles successfully.
TEST(Scene, RemovingTheOnlyCompleteRowKeepsOneEmptyRow)
{
    auto scene = loadScene(program(false, {set({forward, move})}));
    scene->removeSet(0);
    ASSERT_EQ(scene->setsCount(), 1);
    EXPECT_TRUE(scene->getSetRow(0)->isEmpty());
    EXPECT_TRUE(scene->compilationResult.isSuccessful());
}

// addClicked on row 0 inserts a new empty row right after it, at index 1, and selects it. The
// three loaded rows become four, and every row moves to y = 440 × index.
TEST(Scene, InsertingARowSelectsIt)
{
    auto scene = loadScene(program(false, {set({forward, move}), set({noButton, top})}));
    SceneSpies spies(*scene);
    scene->getSetRow(0)->addClicked();
    ASSERT_EQ(scene->setsCount(), 4);
    EventActionsSet* inserted = scene->getSetRow(1);
    EXPECT_TRUE(inserted->isEmpty());
    EXPECT_EQ(scene->getSelectedSet(), inserted);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(scene->getSetRow(i)->pos(), QPointF(0, 440 * i));
    EXPECT_EQ(spies.checkpoints.count(), 1);
    EXPECT_EQ(spies.recompiled.count(), 1);
    EXPECT_TRUE(scene->isModified());
    // In the expected map, -1 sits at index 1, where the inserted empty row is.
    EXPECT_EQ(scene->getCompiler().getCodeIdMap(), (std::vector<int>{3, -1, 2}));
}

// Rows moved by an insertion, a removal or a restored snapshot are found
// where they now stand: the pointer reaches every part of every card there,
// and the scene has the rectangle of the same program opened anew.
TEST(Scene, MovedRowsAreFoundWhereTheyStand)
{
    // Three distinct complete rows, with events forward, noButton and clap, so none of them
    // duplicates another.
    const QStringList rows{set({forward, move}), set({noButton, top}),
                           set({event(QStringLiteral("clap")), move})};
    // Restores the scene from the snapshot text of a freshly loaded program, the same path that
    // undo takes.
    const auto restore = [](Scene& s, const QStringList& after) {
        s.fromString(loadScene(program(false, after))->toString());
    };
    const struct
    {
        const char* name;
        std::function<void(Scene&, const QStringList&)> edit;
        QStringList after;
    } cases[] = {
        {"row inserted",
         [](Scene& s, const QStringList&) { s.insertSet(1); },
         {rows[0], set({}), rows[1], rows[2]}},
        {"row removed", [](Scene& s, const QStringList&) { s.removeSet(0); }, {rows[1], rows[2]}},
        {"snapshot with a row more", restore, {rows[0], set({noButton, move}), rows[1], rows[2]}},
        {"snapshot with a row less", restore, {rows[0], rows[2]}},
    };
    // Every case starts from the same three rows. It then compares the edited scene with a scene
    // loaded directly from the expected rows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto scene = loadScene(program(false, rows));
        // The query makes the scene build its item index before the edit. Hit-testing afterwards
        // then checks that moved items were re-indexed, not just drawn in a new place.
        scene->items(QPointF(0, 0)); // the scene has indexed its items
        c.edit(*scene, c.after);
        const auto fresh = loadScene(program(false, c.after));
        ASSERT_EQ(scene->toString().toStdString(), fresh->toString().toStdString());
        EXPECT_EQ(scene->sceneRect(), fresh->sceneRect());
        int reached = 0;
        for (int i = 0; i < scene->setsCount(); ++i) {
            // A breadth-first walk: each item taken from the front of the list appends its
            // children, so parts at any depth are visited.
            QList<QGraphicsItem*> parts = scene->getSetRow(i)->childItems();
            while (!parts.isEmpty()) {
                QGraphicsItem* part = parts.takeFirst();
                parts += part->childItems();
                // Only visible parts whose parent is a Block are checked, meaning the parts of a
                // card, and only in visible top-level rows.
                if (!part->isVisible() || !part->topLevelItem()->isVisible() ||
                    !dynamic_cast<Block*>(part->parentItem()))
                    continue;
                // The centre of the part's shape, mapped to scene coordinates, must hit the part
                // itself in an item lookup.
                const QPointF middle = part->mapToScene(part->shape().boundingRect().center());
                EXPECT_TRUE(scene->items(middle).contains(part)) << "row " << i << " at " << middle.y();
                ++reached;
            }
        }
        // Guards against the walk finding no parts at all, which would let the loop pass without
        // checking anything.
        EXPECT_GT(reached, 0);
    }
}

// A program holds no more rows than the editor reads back: at the bound the
// row buttons and the palette add none, the last row may hold cards, and
// the program passes the reader's bounds.
TEST(Scene, RowsStopAtWhatAProgramCanHold)
{
    // maxRows - 1 complete rows plus the empty last row fill the scene to exactly maxRows.
    QStringList rows;
    for (int i = 1; i < ProgramBounds::maxRows; ++i)
        rows.append(set({event(QStringLiteral("clap")), action(QStringLiteral("sound"))}));
    auto scene = loadScene(program(false, rows));
    ASSERT_EQ(scene->setsCount(), ProgramBounds::maxRows);
    QSignalSpy refusals(scene.get(), &Scene::rowLimitReached);
    SceneSpies spies(*scene);

    // At the limit, the row button refuses to add a row. It emits rowLimitReached once, and there
    // is no undo step and no modified flag.
    scene->getSetRow(0)->addClicked();
    EXPECT_EQ(scene->setsCount(), ProgramBounds::maxRows);
    EXPECT_EQ(refusals.count(), 1);
    EXPECT_EQ(spies.checkpoints.count(), 0);
    EXPECT_FALSE(scene->isModified());

    // The empty last row still takes cards, and no row follows it.
    EXPECT_EQ(scene->addEvent(QStringLiteral("clap")), scene->getSetRow(ProgramBounds::maxRows - 1));
    EXPECT_EQ(scene->addAction(QStringLiteral("move")), scene->getSetRow(ProgramBounds::maxRows - 1));
    EXPECT_EQ(scene->setsCount(), ProgramBounds::maxRows);
    EXPECT_EQ(refusals.count(), 1);

    // Then no row is free for another card.
    EXPECT_EQ(scene->addEvent(QStringLiteral("button")), nullptr);
    EXPECT_EQ(scene->addAction(QStringLiteral("colortop")), nullptr);
    EXPECT_EQ(refusals.count(), 3);
    EXPECT_EQ(scene->setsCount(), ProgramBounds::maxRows);

    // The full program, with maxRows rows of cards, still passes the reader's bounds check, which
    // returns an empty message when there is no problem.
    QDomDocument document;
    document.appendChild(scene->serialize(document));
    EXPECT_EQ(ProgramBounds::check(document.documentElement()).toStdString(), "");

    // A removed row makes room for the empty last row again.
    scene->removeSet(0);
    EXPECT_EQ(scene->setsCount(), ProgramBounds::maxRows);
    EXPECT_TRUE(scene->getSetRow(ProgramBounds::maxRows - 1)->isEmpty());
}

// For each row, whether it offers its delete-row and add-row buttons once
// the scene has been painted (a row settles them when it paints).
QVector<bool> rowButtonsShown(Scene& scene)
{
    // Rendering into a small image is enough to run each row's paint code. The image's content is
    // not used.
    QImage image(400, 400, QImage::Format_ARGB32);
    QPainter painter(&image);
    scene.render(&painter);
    painter.end();
    QVector<bool> shown;
    for (int i = 0; i < scene.setsCount(); ++i) {
        int visible = 0;
        for (QGraphicsItem* child : scene.getSetRow(i)->childItems()) {
            if (dynamic_cast<AddRemoveButton*>(child) && child->isVisible())
                ++visible;
        }
        // A row shows both of its row buttons or neither of them. Any other count fails the test
        // and reports the row.
        EXPECT_TRUE(visible == 0 || visible == 2) << "row " << i;
        shown.append(visible == 2);
    }
    return shown;
}

TEST(Scene, OnlyTheLastRowHidesItsRowButtons)
{
    auto scene = loadScene(program(false, {set({forward, move}), set({noButton, top})}));
    // Two loaded rows plus the empty last row: only the last row hides its buttons.
    EXPECT_EQ(rowButtonsShown(*scene), (QVector<bool>{true, true, false}));

    scene->addEvent(QStringLiteral("clap")); // fills the last row, a new one follows
    EXPECT_EQ(rowButtonsShown(*scene), (QVector<bool>{true, true, true, false}));

    // Removing a row through its own button leaves the filled clap row next to last, and the empty
    // row stays last with its buttons hidden.
    scene->getSetRow(1)->removeClicked();
    EXPECT_EQ(rowButtonsShown(*scene), (QVector<bool>{true, true, false}));

    // Inserting at index setsCount appends a row. The old last row now shows its buttons and the
    // new last row hides them.
    scene->insertSet(scene->setsCount()); // after the last row
    EXPECT_EQ(rowButtonsShown(*scene), (QVector<bool>{true, true, true, false}));

    const auto smaller = loadScene(program(false, {set({forward, move})}));
    QDomDocument document;
    document.setContent(smaller->toString());
    // Restoring a smaller program also resets which row is last: one complete row with buttons,
    // then the empty row without them.
    scene->restore(document.firstChildElement());
    EXPECT_EQ(rowButtonsShown(*scene), (QVector<bool>{true, false}));
}

TEST(Scene, ModeSwitchCompilesAndCheckpointsOnce)
{
    auto scene = loadScene(program(false, {set({forward, move}), set({noButton, top})}));
    SceneSpies spies(*scene);
    // The second call asks for the mode already set, so it adds no checkpoint and no recompile.
    scene->setAdvanced(true);
    scene->setAdvanced(true);
    EXPECT_EQ(spies.checkpoints.count(), 1);
    EXPECT_EQ(spies.recompiled.count(), 1);
    EXPECT_TRUE(scene->getAdvanced());
    // In advanced mode, every row, including the empty last row, has a state-filter card.
    for (int i = 0; i < scene->setsCount(); ++i)
        EXPECT_NE(scene->getSetRow(i)->getStateFilterBlock(), nullptr);
    EXPECT_TRUE(scene->getCode().value(0).startsWith(QStringLiteral("# variables for state\n")));
}

// Leaving advanced mode moves proximity buttons in state 3 back to state 2;
// each such button reports a change, yet the switch is one undo step.
TEST(Scene, ModeSwitchThatMovesButtonsCheckpointsOnce)
{
    // A proximity event with value 3 in three of its fields, loaded in advanced mode.
    const QString fourStates = event(QStringLiteral("prox"), {3, 3, 0, 0, 0, 3, 0});
    auto scene = loadScene(program(true, {set({fourStates, move}), set({fourStates, top})}));
    SceneSpies spies(*scene);
    // The switch changes the cards of both rows, yet it must count as one undo step and one
    // recompile. The first value drops from 3 to 2.
    scene->setAdvanced(false);
    EXPECT_EQ(spies.checkpoints.count(), 1);
    EXPECT_EQ(spies.recompiled.count(), 1);
    EXPECT_EQ(scene->getSetRow(0)->getEventBlock()->getValue(0), 2);
}

TEST(Scene, EditingACardRecompiles)
{
    auto scene = loadScene(program(false, {set({forward, move})}));
    SceneSpies spies(*scene);
    scene->getSetRow(0)->getActionBlock(QStringLiteral("move"))->setValue(0, 100);
    // At least one recompile, because a value change may recompile more than once.
    EXPECT_GE(spies.recompiled.count(), 1);
    EXPECT_TRUE(scene->isModified());
    EXPECT_TRUE(rowCode(*scene, 0).contains(QStringLiteral("motor.left.target = 100\n")));
    // Editing a card selects the row that holds it, and that row's code id is 2.
    EXPECT_EQ(scene->getSelectedSet(), scene->getSetRow(0));
    EXPECT_EQ(scene->getSelectedSetCodeId(), 2);
    // The empty last row and an empty selection both report -1 as the code id.
    scene->getSetRow(1)->setSoleSelection();
    EXPECT_EQ(scene->getSelectedSetCodeId(), -1);
    scene->clearSelection();
    EXPECT_EQ(scene->getSelectedSetCodeId(), -1);
}

TEST(Scene, ReadingAProgramElement)
{
    Scene scene;
    // The flag is set first to show that reading a program clears it.
    scene.setModified(true);
    QDomDocument document;
    document.setContent(
        program(true, {set({forward, stateFilter({1, 0, 0, 0}), move}), set({noButton, top})}));
    scene.deserialize(document.documentElement());
    EXPECT_TRUE(scene.getAdvanced());
    ASSERT_EQ(scene.setsCount(), 3);
    EXPECT_TRUE(scene.getSetRow(2)->isEmpty());
    EXPECT_EQ(scene.getSetRow(0)->getStateFilterBlock()->getValue(0), 1);
    EXPECT_FALSE(scene.isModified());

    // Only an integer other than 0 means advanced mode, for a program whose
    // cards do not need it.
    document.setContent(program(true, {set({forward, move}), set({noButton, top})}));
    // "true", the empty string and "x" are not nonzero integers, so none of them turns advanced
    // mode on for a program that does not need it.
    for (const char* mode : {"true", "", "x"}) {
        document.documentElement().setAttribute(QStringLiteral("advanced_mode"), QString::fromLatin1(mode));
        scene.deserialize(document.documentElement());
        EXPECT_FALSE(scene.getAdvanced()) << mode;
    }
}

// A simple-mode program whose cards generate code for the state variables
// is read in advanced mode, which declares them.
TEST(Scene, SimpleModeProgramWithStateCardsIsReadInAdvancedMode)
{
    Scene scene;
    QDomDocument document;
    // The program is marked simple, but its state-filter card forces advanced mode when read. The
    // appended empty row then gets a state-filter card too.
    document.setContent(program(false, {set({forward, stateFilter({1, 0, 0, 0}), move})}));
    scene.deserialize(document.documentElement());
    EXPECT_TRUE(scene.getAdvanced());
    ASSERT_EQ(scene.setsCount(), 2);
    EXPECT_EQ(scene.getSetRow(0)->getStateFilterBlock()->getValue(0), 1);
    ASSERT_NE(scene.getSetRow(1)->getStateFilterBlock(), nullptr);
    EXPECT_FALSE(scene.isModified());
    // Recompiles without marking the scene modified. The code then starts with the state variable
    // declarations that advanced mode adds.
    scene.recompileWithoutSetModified();
    ASSERT_TRUE(scene.compilationResult.isSuccessful());
    EXPECT_TRUE(scene.getCode().value(0).startsWith(QStringLiteral("# variables for state\n")));
}

// Cards in the scene that no row holds: cards left for deletion.
int cardsNotHeld(const Scene& scene)
{
    // The held set may contain nullptr for rows without a state filter. Scene items are never
    // null, so such an entry never matches.
    QSet<const QGraphicsItem*> held;
    for (int i = 0; i < scene.setsCount(); ++i) {
        const EventActionsSet* row = scene.getSetRow(i);
        held << row->getEventBlock() << row->getStateFilterBlock();
        for (int a = 0; a < row->actionBlocksCount(); ++a)
            held << row->getActionBlock(a);
    }
    int loose = 0;
    for (const QGraphicsItem* item : scene.items())
        loose += dynamic_cast<const Block*>(item) && !held.contains(item);
    return loose;
}

// Reading a program, or restoring an undo snapshot, builds the cards the
// rows show and no card only to replace it: a large program would leave
// thousands of them to delete.
TEST(Scene, ReadingBuildsOnlyTheCardsShown)
{
    // Two programs share their first row and differ in the second, where the state-filter values
    // also differ. This exercises both a fresh read and a restore over existing rows.
    const QString withFilter = set({forward, stateFilter({1, 0, 0, 0}), move});
    const QString withoutFilter = set({noButton, top});
    const QString other = set({event(QStringLiteral("clap")), stateFilter({0, 2, 0, 0}), move});
    Scene scene;
    QDomDocument document;
    document.setContent(program(true, {withFilter, withoutFilter}));
    scene.deserialize(document.documentElement());
    EXPECT_EQ(cardsNotHeld(scene), 0);
    ASSERT_EQ(scene.setsCount(), 3);
    EXPECT_EQ(scene.getSetRow(0)->getStateFilterBlock()->getValue(0), 1);
    EXPECT_NE(scene.getSetRow(1)->getStateFilterBlock(), nullptr);

    // Restoring over the scene must reuse or replace cards without leaving any loose cards behind,
    // and row 1 takes the new filter value 2.
    scene.fromString(loadScene(program(true, {withFilter, other}))->toString());
    EXPECT_EQ(cardsNotHeld(scene), 0);
    EXPECT_EQ(scene.getSetRow(1)->getStateFilterBlock()->getValue(1), 2);
}

TEST(Scene, SnapshotTextRoundTrip)
{
    // Even an empty scene's snapshot is a full document: doctype scene, a program root with
    // advanced_mode 0, and one empty set element.
    Scene fresh;
    QDomDocument snapshot;
    ASSERT_TRUE(snapshot.setContent(fresh.toString()));
    EXPECT_EQ(snapshot.doctype().name(), "scene");
    const QDomElement root = snapshot.documentElement();
    EXPECT_EQ(root.tagName(), "program");
    EXPECT_EQ(root.attribute(QStringLiteral("advanced_mode")), "0");
    EXPECT_EQ(root.childNodes().size(), 1);
    EXPECT_EQ(root.firstChildElement().tagName(), "set");
    EXPECT_FALSE(root.firstChildElement().hasChildNodes());

    auto scene = loadScene(
        program(true, {set({forward, stateFilter({1, 2, 0, 0}), move}),
                       set({event(QStringLiteral("timeout")), action(QStringLiteral("timer"), {250})})}));
    // The text written from a scene restores to the same text, and after recompiling it gives the
    // same code.
    const QString text = scene->toString();
    Scene restored;
    restored.fromString(text);
    EXPECT_EQ(restored.toString().toStdString(), text.toStdString());
    restored.recompileWithoutSetModified();
    EXPECT_EQ(restored.getCode(), scene->getCode());

    // Text that cannot be parsed leaves the scene as one empty row in simple mode.
    restored.fromString(QStringLiteral("<program advanced_mode="));
    EXPECT_EQ(restored.setsCount(), 1);
    EXPECT_FALSE(restored.getAdvanced());
    EXPECT_TRUE(restored.isEmpty());
}

TEST(Scene, CorruptDocumentGivesOneSummaryWarning)
{
    // Twelve rows name unknown actions, and one final row is valid.
    QStringList sets;
    for (int i = 0; i < 12; ++i)
        sets.append(set({event(QStringLiteral("clap")), action(QStringLiteral("wobble%1").arg(i))}));
    sets.append(set({forward, move}));
    // All read problems are gathered into one warning instead of one warning per row.
    WarningCapture warnings;
    auto scene = loadScene(program(false, sets));
    ASSERT_EQ(warnings.texts.size(), 1);
    const QString summary = warnings.texts.first();
    EXPECT_TRUE(summary.startsWith(QStringLiteral("12 rows could not be read completely:")))
        << summary.toStdString();
    // The summary names the first ten faults, one per line, with the last possibly ending the
    // text, and then counts the other two.
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(summary.contains(QStringLiteral("cannot create block wobble%1\n").arg(i)) ||
                    summary.endsWith(QStringLiteral("cannot create block wobble%1").arg(i)));
    EXPECT_TRUE(summary.endsWith(QStringLiteral("and 2 more."))) << summary.toStdString();
    // Every row keeps what was read before its fault.
    ASSERT_EQ(scene->setsCount(), 14);
    EXPECT_EQ(scene->getSetRow(11)->getEventBlock()->getName(), "clap");
    EXPECT_EQ(scene->getSetRow(12)->actionBlocksCount(), 1);
}

// With a single fault, the warning names that fault alone and gives no count summary.
TEST(Scene, OneBadCardGivesItsOwnWarning)
{
    WarningCapture warnings;
    loadScene(program(false, {set({event(QStringLiteral("bogus"))}), set({forward, move})}));
    ASSERT_EQ(warnings.texts.size(), 1);
    EXPECT_TRUE(warnings.texts.first().endsWith(QStringLiteral("cannot create block bogus")));
}

TEST(Scene, ResetLeavesOneEmptyRowInTheSameMode)
{
    // Resetting clears the program to one empty row but keeps advanced mode. The scene is then
    // unmodified and compiles successfully.
    auto scene = loadScene(program(true, {set({forward, move})}));
    scene->reset();
    EXPECT_EQ(scene->setsCount(), 1);
    EXPECT_TRUE(scene->getAdvanced());
    EXPECT_TRUE(scene->isEmpty());
    EXPECT_FALSE(scene->isModified());
    EXPECT_TRUE(scene->compilationResult.isSuccessful());
}

// Restoring a program of the same mode ends as reading it afresh, and only
// the rows that differ are built again: the others are kept, where they
// stand or moved to their new places.
TEST(SceneRestore, EndsAsAFreshReadKeepingTheSameRows)
{
    // Rows a, b and c are distinct. bChanged differs from b only in the first move value.
    const QString clap = event(QStringLiteral("clap"));
    const QString a = set({forward, top});
    const QString b = set({noButton, move});
    const QString c = set({clap, top, move});
    const QString bChanged = set({noButton, action(QStringLiteral("move"), {50, 0})});
    const struct
    {
        const char* name;
        QString from;
        QString to;
        // kept lists the indexes where the same row object stands at the same index as before, the
        // empty last row included. built counts rows in the result that did not exist before
        // anywhere. So a row reused at a new index is neither kept nor built: in "rows exchanged"
        // only b at 1 and the empty row at 3 are kept, and nothing is built. In "mode switched"
        // all three rows are rebuilt.
        QVector<int> kept; // rows of the result that are the rows before
        int built;         // rows of the result that were not shown before
    } cases[] = {
        {"one value", program(false, {a, b, c}), program(false, {a, bChanged, c}), {0, 2, 3}, 1},
        {"row added", program(false, {a, b}), program(false, {a, b, c}), {0, 1}, 1},
        {"row removed", program(false, {a, b, c}), program(false, {a, c}), {0}, 0},
        {"same", program(false, {a, b}), program(false, {a, b}), {0, 1, 2}, 0},
        {"mode switched", program(false, {a, b}), program(true, {a, b}), {}, 3},
        {"emptied", program(false, {a, b}), program(false, {}), {}, 0},
        {"row moved down", program(false, {a, b, c}), program(false, {b, c, a}), {3}, 0},
        {"rows exchanged", program(false, {a, b, c}), program(false, {c, b, a}), {1, 3}, 0},
        {"row moved, one changed", program(false, {a, b, c}), program(false, {b, bChanged, a}), {3}, 1},
    };
    for (const auto& c : cases) {
        // From the snapshot's element, and from its text as undo restores it.
        for (const bool fromText : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (fromText ? ", from the text" : ", from the element"));
            auto scene = loadScene(c.from);
            // A selection is made so the test can check that restoring clears it without emitting
            // highlightChanged.
            scene->getSetRow(0)->setSoleSelection();
            // QPointer becomes null if a row is deleted, so a destroyed row cannot compare equal
            // to a new row at the same address.
            QVector<QPointer<EventActionsSet>> before;
            for (int i = 0; i < scene->setsCount(); ++i)
                before.append(scene->getSetRow(i));
            QSignalSpy highlight(scene.get(), &Scene::highlightChanged);

            // Restored from a snapshot, which holds the empty last row too.
            const auto fresh = loadScene(c.to);
            if (fromText) {
                scene->fromString(fresh->toString());
            } else {
                QDomDocument document;
                document.setContent(fresh->toString());
                scene->restore(document.firstChildElement());
            }

            // The restored scene must match a fresh load in text, mode, row order, row numbers,
            // positions and scene rectangle.
            EXPECT_EQ(scene->toString().toStdString(), fresh->toString().toStdString());
            EXPECT_EQ(scene->getAdvanced(), fresh->getAdvanced());
            EXPECT_FALSE(scene->isModified());
            EXPECT_EQ(scene->getSelectedSet(), nullptr);
            EXPECT_EQ(highlight.count(), 0);
            ASSERT_EQ(scene->setsCount(), fresh->setsCount());
            for (int i = 0; i < scene->setsCount(); ++i) {
                EXPECT_EQ(scene->getSetRow(i)->getRow(), i);
                EXPECT_EQ(scene->getSetRow(i)->pos(), fresh->getSetRow(i)->pos());
                EXPECT_EQ(i < before.size() && scene->getSetRow(i) == before[i].data(), c.kept.contains(i))
                    << "row " << i;
            }
            EXPECT_EQ(scene->sceneRect(), fresh->sceneRect());
            int built = 0;
            for (int i = 0; i < scene->setsCount(); ++i)
                built += before.contains(scene->getSetRow(i)) ? 0 : 1;
            EXPECT_EQ(built, c.built);
        }
    }
}

// A snapshot is the text of the document that holds the program element;
// snapshots written that way restore alike.
TEST(SceneRestore, SnapshotIsTheDocumentText)
{
    const auto scene = loadScene(program(
        true, {set({forward, stateFilter({1, 2, 0, 0}), move}), set({event(QStringLiteral("clap")), top})}));
    // Serializing into a document whose doctype is scene and printing it with indent 1 gives
    // exactly the snapshot text.
    QDomDocument document(QStringLiteral("scene"));
    document.appendChild(scene->serialize(document));
    EXPECT_EQ(scene->toString().toStdString(), document.toString(1).toStdString());

    // The same text with other spacing: read as a whole.
    QString spaced = document.toString(4);
    auto other = loadScene(program(true, {set({noButton, top})}));
    other->fromString(spaced);
    EXPECT_EQ(other->toString().toStdString(), scene->toString().toStdString());
}

// Rows taken out or read in move the rows below or add to them; the scene
// rectangle is worked out once for all of them, not once per row.
TEST(Scene, RectangleIsComputedOncePerChange)
{
    // Counts sceneSizeChanged during reading and during removal of the first row. A per-row cost
    // would show up as a larger count for 20 rows than for 3.
    const auto count = [](int rows) {
        QStringList sets;
        for (int i = 0; i < rows; ++i)
            sets << set({event(QStringLiteral("button"),
                               {i & 1, (i >> 1) & 1, (i >> 2) & 1, (i >> 3) & 1, (i >> 4) & 1}),
                         move});
        QDomDocument document;
        document.setContent(program(false, sets));
        Scene scene;
        QSignalSpy sized(&scene, &Scene::sceneSizeChanged);
        scene.deserialize(document.documentElement());
        const int reading = sized.count();
        sized.clear();
        scene.removeSet(0);
        return std::make_pair(reading, sized.count());
    };
    const auto few = count(3);
    const auto many = count(20);
    EXPECT_EQ(many.first, few.first) << "reading";
    EXPECT_EQ(many.second, few.second) << "removing the first row";
    // Removing the first row of 20 rows emits at most two size changes.
    EXPECT_LE(many.second, 2);
}

} // namespace
} // namespace Velkor::RovixPivra::Test
