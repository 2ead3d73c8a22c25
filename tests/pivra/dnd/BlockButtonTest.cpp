/*
 * Tests a palette button that shows a card picture, starts a drag of a new card when the mouse
 * moves with the left button held, and takes back dropped cards of its own type. RecordingRunner
 * intercepts each drag instead of entering the platform's loop. It records what the QDrag carried
 * and returns a chosen action, so every test sees the drag's outcome at once. Drops are tested by
 * sending enter and drop events straight to the button with hand-built mime data. The scale test
 * puts a ResizingView in the button's window and checks the dragged picture against its computed
 * scale.
 */
#include "BlockButton.h"
#include "Block.h"
#include "DragRunner.h"
#include "ResizingView.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGraphicsScene>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using Velkor::RovixPivra::Block;
using Velkor::RovixPivra::BlockButton;
using Velkor::RovixPivra::DragRunner;
using Velkor::RovixPivra::ResizingView;

namespace {

// Ends every drag with a fixed action and keeps what the drag carried.
class RecordingRunner : public DragRunner
{
public:
    // Installing in the constructor and clearing in the destructor ties the interception to this
    // object's scope, so a test declares the runner before the drags it wants to record.
    explicit RecordingRunner(Qt::DropAction result) : result(result) { install(this); }
    ~RecordingRunner() override { install(nullptr); }

    // The action every run returns; runs counts the calls, so a test can assert that a drag did or
    // did not start.
    Qt::DropAction result;
    int runs = 0;
    Qt::DropActions actions;
    QString cardName;
    QSize pixmapSize;
    QPoint hotSpot;

protected:
    // The card name is read back from the "Block" mime bytes, as a drop target would read it, so a
    // wrong payload shows up even when the button's own name is right.
    Qt::DropAction run(QDrag* drag, Qt::DropActions supportedActions) override
    {
        ++runs;
        actions = supportedActions;
        cardName = Block::deserializeName(drag->mimeData()->data(QStringLiteral("Block")));
        pixmapSize = drag->pixmap().size();
        hotSpot = drag->hotSpot();
        return result;
    }
};

// Sends only a move with the left button held, no press; the tests rely on the button starting its
// drag from this move alone.
void dragFrom(QWidget& widget, const QPoint& pos)
{
    QMouseEvent move(QEvent::MouseMove, pos, widget.mapToGlobal(pos), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
}

// Serializing through a real card gives the exact bytes a dragged card carries; the card is
// destroyed on return, and the caller owns the returned QMimeData.
QMimeData* cardData(const QString& name)
{
    std::unique_ptr<Block> card(Block::createBlock(name, true));
    return card->mimeData();
}

TEST(BlockButton, ShowsItsPrototypeCard)
{
    BlockButton button(QStringLiteral("prox"), nullptr);
    EXPECT_EQ(button.getName(), QStringLiteral("prox"));
    EXPECT_EQ(button.toolTip(), QStringLiteral("horizontal proximity sensors"));
    EXPECT_TRUE(button.acceptDrops());
    // value(0) yields an empty QSize when the icon has no sizes, so the check fails instead of
    // indexing out of range.
    const QSize iconSize = button.icon().availableSizes().value(0);
    EXPECT_EQ(iconSize, QSize(256, 256));

    // Advanced mode changes the picture of a card with advanced controls.
    const QImage basic = button.icon().pixmap(256).toImage();
    // Switching to advanced mode must repaint the icon; the picture at 256 pixels is compared
    // before and after.
    button.updateBlockImage(true);
    EXPECT_NE(button.icon().pixmap(256).toImage(), basic);
}

// "Move" differs from "move" only in case, and the button treats it as unknown: its name is empty,
// and neither the image update nor a drag may emit a change or start a drag.
TEST(BlockButton, UnknownNameGivesAnInertButton)
{
    RecordingRunner runner(Qt::CopyAction);
    BlockButton button(QStringLiteral("Move"), nullptr);
    QSignalSpy changed(&button, &BlockButton::contentChanged);
    EXPECT_EQ(button.getName(), QString());
    button.updateBlockImage(true);
    dragFrom(button, QPoint(3, 3));
    EXPECT_EQ(runner.runs, 0);
    EXPECT_EQ(changed.count(), 0);
}

// One drop case: the button's own card name, what is dragged, the mime format the bytes are put
// under, and whether both the enter and the drop are accepted.
struct DropCase
{
    const char* button;
    const char* dragged; // card name, or raw "Block" bytes when it starts with '<' or is empty
    const char* format;
    bool accepted;
};

class BlockButtonDrop : public ::testing::TestWithParam<DropCase>
{};

TEST_P(BlockButtonDrop, TakesBackCardsOfItsOwnType)
{
    const DropCase c = GetParam();
    BlockButton button(QString::fromLatin1(c.button), nullptr);
    const QString dragged = QString::fromLatin1(c.dragged);
    QMimeData data;
    // Raw bytes reach the button unparsed, so truncated or empty payloads can be tested; any other
    // text is a card name and is serialized through a real card.
    if (dragged.isEmpty() || dragged.startsWith(QLatin1Char('<'))) {
        data.setData(QString::fromLatin1(c.format), dragged.toUtf8());
    } else {
        std::unique_ptr<QMimeData> card(cardData(dragged));
        data.setData(QString::fromLatin1(c.format), card->data(QStringLiteral("Block")));
    }

    // Enter and drop are checked separately, so the drop handler must apply the same type check as
    // the enter handler.
    QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&button, &enter);
    EXPECT_EQ(enter.isAccepted(), c.accepted);

    QDropEvent drop(QPointF(5, 5), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&button, &drop);
    EXPECT_EQ(drop.isAccepted(), c.accepted);
    if (c.accepted) {
        EXPECT_EQ(drop.dropAction(), Qt::MoveAction);
    }
}

// Event buttons take event cards and action buttons take action cards; the state filter, a wrong
// mime format, truncated XML and empty bytes are refused. A well-formed element naming "nothing"
// is accepted by the move button, as the last-but-one case fixes.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlockButtonDrop,
    ::testing::Values(DropCase{"button", "clap", "Block", true}, DropCase{"button", "button", "Block", true},
                      DropCase{"move", "sound", "Block", true}, DropCase{"move", "timer", "Block", true},
                      DropCase{"button", "move", "Block", false}, DropCase{"sound", "prox", "Block", false},
                      DropCase{"move", "statefilter", "Block", false},
                      DropCase{"move", "move", "EventActionsSet", false},
                      DropCase{"move", "<block type=\"action\" name=\"move\"", "Block", false},
                      DropCase{"move", "<block type=\"action\" name=\"nothing\"/>", "Block", true},
                      DropCase{"move", "", "Block", false}));

TEST(BlockButton, DragCarriesANewCardAtTheViewsScale)
{
    QWidget editor;
    QGraphicsScene scene(0, 0, 2000, 400);
    auto* view = new ResizingView(&scene);
    auto* layout = new QVBoxLayout(&editor);
    layout->addWidget(view);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor.show();
    QApplication::processEvents();
    // Grows the view by the difference so that its viewport is exactly 1000 by 655; the scale is
    // then min(950 / 2000, 655 / 1310) = 0.475.
    view->resize(view->size() + (QSize(1000, 655) - view->viewport()->size()));
    view->recomputeScale();
    ASSERT_DOUBLE_EQ(view->getComputedScale(), 0.475);

    BlockButton button(QStringLiteral("sound"), &editor);
    button.resize(128, 128);
    RecordingRunner runner(Qt::CopyAction);
    dragFrom(button, QPoint(64, 33));

    EXPECT_EQ(runner.runs, 1);
    EXPECT_EQ(runner.actions, Qt::CopyAction);
    EXPECT_EQ(runner.cardName, QStringLiteral("sound"));
    // 256 × 0.475 = 121.6, truncated to 121 pixels on each side.
    EXPECT_EQ(runner.pixmapSize, QSize(121, 121));
    // 64 x 0.475 = 30.4 and 33 x 0.475 = 15.675, on a button showing 256 units in 128 pixels.
    EXPECT_EQ(runner.hotSpot, QPoint(60, 32));

    // Without a view the card keeps its own size.
    BlockButton alone(QStringLiteral("sound"), nullptr);
    alone.resize(256, 256);
    dragFrom(alone, QPoint(10, 20));
    // The runner's fields are overwritten by the second drag, so these checks see only the lone
    // button's drag. At 256 pixels for 256 units the hot spot equals the mouse position.
    EXPECT_EQ(runner.pixmapSize, QSize(256, 256));
    EXPECT_EQ(runner.hotSpot, QPoint(10, 20));
}

// A drag the runner reports as copied must emit contentChanged and then undoCheckpoint, in that
// order; an ignored drag emits neither. In both cases the button must not be left pressed.
TEST(BlockButton, OnlyADropReportsAChange)
{
    for (const Qt::DropAction result : {Qt::CopyAction, Qt::IgnoreAction}) {
        SCOPED_TRACE(int(result));
        RecordingRunner runner(result);
        BlockButton button(QStringLiteral("move"), nullptr);
        QStringList order;
        QObject::connect(&button, &BlockButton::contentChanged, [&] { order << QStringLiteral("content"); });
        QObject::connect(&button, &BlockButton::undoCheckpoint, [&] { order << QStringLiteral("undo"); });

        dragFrom(button, QPoint(1, 1));
        EXPECT_EQ(runner.runs, 1);
        const QStringList expected = result == Qt::IgnoreAction
                                         ? QStringList()
                                         : QStringList{QStringLiteral("content"), QStringLiteral("undo")};
        EXPECT_EQ(order, expected);
        EXPECT_FALSE(button.isDown());
    }
}

TEST(BlockButton, ButtonDeletedDuringItsDrag)
{
    // The button may be gone once its drag returns: it must then report
    // nothing, and touch nothing of itself.
    class DeletingRunner : public DragRunner
    {
    public:
        BlockButton* button = nullptr;
        int runs = 0;

    protected:
        Qt::DropAction run(QDrag*, Qt::DropActions) override
        {
            ++runs;
            // The button is deleted while its own drag is still running, so the code after the
            // drag must not use it.
            delete button;
            return Qt::CopyAction;
        }
    } runner;
    DragRunner::install(&runner);
    auto* button = new BlockButton(QStringLiteral("move"), nullptr);
    runner.button = button;
    const QPointer<BlockButton> watched(button);
    int reports = 0;
    QObject receiver;
    // The lambdas count any report that is still sent, whichever of the two signals it comes from.
    QObject::connect(button, &BlockButton::contentChanged, &receiver, [&reports] { ++reports; });
    QObject::connect(button, &BlockButton::undoCheckpoint, &receiver, [&reports] { ++reports; });

    dragFrom(*button, QPoint(1, 1));
    // DeletingRunner does not uninstall itself, so it is removed here before it goes out of scope.
    DragRunner::install(nullptr);
    // Runs any deferred deletes, so that a deletion the button posted for itself would also be
    // done before watched is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(runner.runs, 1);
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(reports, 0);
}

} // namespace
