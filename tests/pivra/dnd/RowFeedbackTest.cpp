/*
 * Drives one EventActionsSet row of a loaded two-row scene with synthetic drag events and checks
 * the feedback it shows: DnD state, width, drop index, drop-area position, card offsets and delete
 * button. SetUp loads the program anew for each test and records the row's resting geometry.
 * send() builds each event in row coordinates, delivers it straight to the row and reports whether
 * the row accepted it. Each drag ends with a leave or a drop before expectAtRest() compares the
 * row with the geometry recorded in SetUp. Drags that start inside the scene run through a
 * DragRunner subclass that is installed only while it lives.
 */
#include "../scene/ProgramFixture.h"
#include "Block.h"
#include "DragRunner.h"
#include "EventActionsSet.h"
#include "QtPrinters.h"
#include "Scene.h"
#include "Style.h"

#include <QDrag>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMimeData>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Velkor::RovixPivra;
using namespace Velkor::RovixPivra::Test;

namespace {

constexpr qreal S = 40;
constexpr qreal W = 256;
// Neighbouring action cards sit 40 + 256 = 296 apart in x, so card i rests at a0 + 296 * i.
constexpr qreal step = S + W;

class RowFeedback : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The first set holds a button event, an all-zero state filter and two actions, sound then
        // colortop; the empty second set yields row 1, whose drag the band test starts.
        scene = loadScene(
            program(true, {set({event(QStringLiteral("button")), stateFilter({0, 0, 0, 0}),
                                action(QStringLiteral("sound")), action(QStringLiteral("colortop"))}),
                           set({})}));
        row = scene->getSetRow(0);
        // a0 is the resting x of the first action card: the row's column position plus the
        // event-actions column width plus 40.
        a0 = row->getColumnPos() + Style::eventActionsSetColumnWidth + S;
        restingDeleteButton = row->getDeleteButtonPos();
        // Measured from the row's right end, so expectAtRest can check the button's place after
        // the row has been widened and narrowed again.
        deleteButtonInset = row->getBasicWidth() - restingDeleteButton.x();
    }

    std::unique_ptr<QMimeData> card(const QString& name)
    {
        // The block exists only for this call; the returned mime data is owned by the caller's
        // unique_ptr.
        std::unique_ptr<Block> block(Block::createBlock(name, true));
        return std::unique_ptr<QMimeData>(block->mimeData());
    }

    // Delivers one drag event at row x `x`; returns whether the row accepted it.
    bool send(QEvent::Type type, const QMimeData& data, qreal x)
    {
        QGraphicsSceneDragDropEvent event(type);
        event.setMimeData(&data);
        // y is fixed at 40 + 128 = 168 so that calls differ only in x.
        event.setPos(QPointF(x, S + W / 2));
        // The scene position is mapped from the same point, so handlers that read either
        // coordinate agree.
        event.setScenePos(row->mapToScene(event.pos()));
        event.setPossibleActions(Qt::MoveAction);
        event.setProposedAction(Qt::MoveAction);
        // A new event starts out accepted, so a drop is cleared first; a true result then means
        // the row accepted it itself.
        if (type == QEvent::GraphicsSceneDrop)
            event.setAccepted(false);
        // sendEvent delivers to the row directly, with no hit test of the scene.
        scene->sendEvent(row, &event);
        return event.isAccepted();
    }

    qreal actionX(int i) const { return row->getActionBlock(i)->pos().x(); }

    // Checks that every piece of feedback is gone: no drag state, basic width, delete button at
    // its recorded inset, and card i at a0 + 296 * i.
    void expectAtRest()
    {
        EXPECT_EQ(row->getDnDState(), EventActionsSet::DnDNone);
        EXPECT_EQ(row->getCurrentWidth(), row->getBasicWidth());
        // The delete button sits at the row's right end again.
        EXPECT_EQ(row->getBasicWidth() - row->getDeleteButtonPos().x(), deleteButtonInset);
        for (int i = 0; i < row->actionBlocksCount(); ++i)
            EXPECT_EQ(actionX(i), a0 + i * step) << "card " << i;
    }

    std::unique_ptr<Scene> scene;
    EventActionsSet* row = nullptr;
    qreal a0 = 0;
    QPointF restingDeleteButton;
    qreal deleteButtonInset = 0;
};

TEST_F(RowFeedback, NewActionOpensTheSpareSlotAndAGap)
{
    const auto move = card(QStringLiteral("move"));

    // A move card is new to this row, so entering widens the row to its total width and shifts the
    // delete button right by one step of 296.
    ASSERT_TRUE(send(QEvent::GraphicsSceneDragEnter, *move, a0 + 10));
    EXPECT_EQ(row->getDnDState(), EventActionsSet::DnDNewAction);
    EXPECT_EQ(row->getCurrentWidth(), row->getTotalWidth());
    EXPECT_EQ(row->getDeleteButtonPos().x(), restingDeleteButton.x() + step);
    EXPECT_EQ(row->getDropIndex(), 0);

    // The gap opens before the card under the pointer; one gap at a time.
    send(QEvent::GraphicsSceneDragMove, *move, a0 + 10);
    // The pointer at a0 + 10 is over card 0, so the drop area takes card 0's place and both cards
    // move one step right.
    EXPECT_EQ(row->getActionAreaXPos(), a0);
    EXPECT_EQ(actionX(0), a0 + step);
    EXPECT_EQ(actionX(1), a0 + 2 * step);
    // At a0 + 306 the pointer is over card 1: index 1, the area moves to a0 + 296, card 0 returns
    // to a0 and card 1 stays after the area at a0 + 592.
    send(QEvent::GraphicsSceneDragMove, *move, a0 + step + 10);
    EXPECT_EQ(row->getDropIndex(), 1);
    EXPECT_EQ(row->getActionAreaXPos(), a0 + step);
    EXPECT_EQ(actionX(0), a0);
    EXPECT_EQ(actionX(1), a0 + 2 * step);
    // Left of the action cards or beyond them, the area stays after the last card.
    send(QEvent::GraphicsSceneDragMove, *move, S + 10);
    EXPECT_EQ(row->getDropIndex(), -1);
    EXPECT_EQ(row->getActionAreaXPos(), a0 + 2 * step);

    // x = -5 is outside the row.
    send(QEvent::GraphicsSceneDragLeave, *move, -5);
    expectAtRest();
}

TEST_F(RowFeedback, OwnActionHighlightsAnExistingSlot)
{
    const auto sound = card(QStringLiteral("sound"));
    // Marking card 0 as dragged makes the sound payload the row's own card, so the drag is a move
    // and not an insertion.
    row->getActionBlock(0)->beingDragged = true;

    // Far right at a0 + 1480 the index clamps to the last slot, 1, and the width stays basic
    // because a move needs no spare slot.
    ASSERT_TRUE(send(QEvent::GraphicsSceneDragEnter, *sound, a0 + 5 * step));
    EXPECT_EQ(row->getDnDState(), EventActionsSet::DnDMoveAction);
    EXPECT_EQ(row->getDropIndex(), 1);
    EXPECT_EQ(row->getCurrentWidth(), row->getBasicWidth());
    // At x = 40, left of the cards, the index becomes 0 rather than -1, and card 1 stays at a0 +
    // 296: a move opens no gap.
    send(QEvent::GraphicsSceneDragMove, *sound, S);
    EXPECT_EQ(row->getDropIndex(), 0);
    EXPECT_EQ(actionX(1), a0 + step);

    send(QEvent::GraphicsSceneDragLeave, *sound, -5);
    expectAtRest();
    row->getActionBlock(0)->beingDragged = false;
}

// Runs a given function as the drag loop.
class FunctionRunner : public DragRunner
{
public:
    // install(this) makes this runner the drag loop for its lifetime; the destructor uninstalls
    // it.
    explicit FunctionRunner(std::function<void(QDrag*)> body) : body(std::move(body)) { install(this); }
    ~FunctionRunner() override { install(nullptr); }

protected:
    // Runs the body synchronously in place of the loop and reports IgnoreAction, so the drag
    // source sees no drop.
    Qt::DropAction run(QDrag* drag, Qt::DropActions) override
    {
        body(drag);
        return Qt::IgnoreAction;
    }

private:
    std::function<void(QDrag*)> body;
};

TEST_F(RowFeedback, RowOfThisProgramShowsTheBand)
{
    bool ran = false;
    // The body runs while row 1's drag is under way, so it receives that drag's own mime data.
    FunctionRunner runner([&](QDrag* drag) {
        ran = true;
        EXPECT_TRUE(send(QEvent::GraphicsSceneDragEnter, *drag->mimeData(), S));
        EXPECT_EQ(row->getDnDState(), EventActionsSet::DnDSet);
        send(QEvent::GraphicsSceneDragLeave, *drag->mimeData(), -5);
        expectAtRest();
    });
    EventActionsSet* other = scene->getSetRow(1);
    // A left-button move from screen (0,0) to (100,100) over x = 20 of row 1; the test requires it
    // to start row 1's drag through the runner.
    QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
    move.setButtons(Qt::LeftButton);
    move.setButtonDownScreenPos(Qt::LeftButton, QPoint(0, 0));
    move.setScreenPos(QPoint(100, 100));
    move.setScenePos(other->mapToScene(QPointF(S / 2, 5)));
    move.setPos(QPointF(S / 2, 5));
    scene->sendEvent(other, &move);
    EXPECT_TRUE(ran);

    // A row dragged from another window cannot be exchanged with this one.
    const std::unique_ptr<QMimeData> foreign(other->mimeData());
    EXPECT_FALSE(send(QEvent::GraphicsSceneDragEnter, *foreign, S));
    EXPECT_FALSE(send(QEvent::GraphicsSceneDrop, *foreign, S));
    expectAtRest();
}

TEST_F(RowFeedback, EventsAndStateFilters)
{
    const auto clap = card(QStringLiteral("clap"));
    const auto filter = card(QStringLiteral("statefilter"));
    // Both payloads are accepted at x = 40; the table gives the state each one shows while it
    // hovers.
    const struct
    {
        const QMimeData* data;
        int state;
    } cases[] = {{clap.get(), EventActionsSet::DnDEvent},
                 // A state filter is welcome but gets no highlight.
                 {filter.get(), EventActionsSet::DnDNone}};
    for (const auto& c : cases) {
        EXPECT_TRUE(send(QEvent::GraphicsSceneDragEnter, *c.data, S));
        EXPECT_EQ(row->getDnDState(), c.state);
        send(QEvent::GraphicsSceneDragLeave, *c.data, -5);
        expectAtRest();
    }
}

TEST_F(RowFeedback, RefusedDragsLeaveNoTrace)
{
    const QStringList before{row->getEventBlock()->getName(), row->getActionBlock(0)->getName(),
                             row->getActionBlock(1)->getName()};
    // Counts contentChanged emissions across all cases, the accepted drop included.
    QSignalSpy changed(row, &EventActionsSet::contentChanged);
    const QByteArray own = card(QStringLiteral("sound"))->data(QStringLiteral("Block"));
    const struct
    {
        const char* format;
        QByteArray bytes;
        bool entered;
        bool dropped;
    } cases[] = {
        // A second card of a name the row holds.
        {"Block", own, false, false},
        {"text/plain", "move", false, false},
        {"Block", "", true, false},
        {"Block", "\xff\xfe<<not xml", true, false},
        {"Block", R"(<block type="action" name="nothing"/>)", true, false},
        // The announced kind must be the card's own: every check relied on it.
        {"Block", R"(<block type="event" name="move"/>)", true, false},
        {"Block", R"(<block type="action" name="clap"/>)", true, false},
        {"Block", R"(<block type="widget" name="move"/>)", true, false},
        // Out-of-range values are the card's to bound.
        {"Block", R"(<block type="action" name="move" value0="9999999999999"/>)", true, true},
    };
    // Each case enters, moves and drops at a0 + 10. Entered false means the row refuses at enter;
    // entered true with dropped false means refusal only at the drop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        QMimeData data;
        // Only the named format is set, so a text/plain payload carries no Block data at all.
        data.setData(QString::fromLatin1(c.format), c.bytes);
        EXPECT_EQ(send(QEvent::GraphicsSceneDragEnter, data, a0 + 10), c.entered);
        send(QEvent::GraphicsSceneDragMove, data, a0 + 10);
        EXPECT_EQ(send(QEvent::GraphicsSceneDrop, data, a0 + 10), c.dropped);
        if (!c.dropped) {
            EXPECT_EQ((QStringList{row->getEventBlock()->getName(), row->getActionBlock(0)->getName(),
                                   row->getActionBlock(1)->getName()}),
                      before);
            EXPECT_EQ(row->actionBlocksCount(), 2);
        }
        expectAtRest();
    }
    // Only the last case drops; at a0 + 10 its move card goes to index 0, ahead of sound and
    // colortop.
    EXPECT_EQ(row->actionBlocksCount(), 3);
    EXPECT_EQ(row->getActionBlock(0)->getName(), QStringLiteral("move"));
    // A drop emits nothing: the drag source reports the change when its drag returns.
    EXPECT_EQ(changed.count(), 0);
}

} // namespace
