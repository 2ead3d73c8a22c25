/*
 * Drives the arrow-buttons card and the accelerometer card through a scene with simulated clicks
 * and drags, then checks their values, compressed words, advanced-feature flags and signal counts.
 * CardInScene builds a card, adds it to its own scene and spies on contentChanged and
 * undoCheckpoint, so each test can count content edits apart from undo steps. Click positions are
 * fixed card coordinates for the basic, advanced and mode-circle layouts, so a change in a card's
 * geometry shows up here as wrong values. Several tests expect a press on a mode circle to leave
 * an undo step even when it changes nothing.
 */
#include "AccEventBlock.h"
#include "ArrowButtonsEventBlock.h"
#include "SceneMouse.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

using namespace Velkor::RovixPivra;

namespace {

// A card in a scene, with a mouse and spies on the card's two signals.
template <typename Card> class CardInScene
{
public:
    // Members are built in declaration order: the scene first so the mouse can bind to it, and the
    // card before the two spies that attach to it. The scene takes ownership of the card in
    // addItem and deletes it when the fixture goes.
    explicit CardInScene(bool advanced)
        : card(new Card(advanced)), mouse(scene), changes(card, &Block::contentChanged),
          checkpoints(card, &Block::undoCheckpoint)
    {
        scene.addItem(card);
    }

    // Reads every value through getValue in index order, so one comparison checks the whole card
    // state.
    QVector<int> values() const
    {
        QVector<int> result;
        for (unsigned i = 0; i < card->valuesCount(); ++i)
            result.append(card->getValue(i));
        return result;
    }

    QGraphicsScene scene;
    Card* card;
    SceneMouse mouse;
    QSignalSpy changes;
    QSignalSpy checkpoints;
};

// Centres of the buttons card's controls.
const QPointF basicForward(128, 58), basicCentre(128, 128);
// Advanced cards move the arrows up to leave room for the mode circles at y 224, so the same arrow
// has a different centre in each layout.
const QPointF advancedForward(128, 36), advancedRight(192, 100);
const QPointF modeCircle[3] = {QPointF(52, 224), QPointF(128, 224), QPointF(204, 224)};
const QPointF remoteForward(128, 46), remoteLeft(74, 100), remoteCentre(128, 100);
// Keys sit in a grid of three columns at x 64, 128 and 192, with rows 48 apart; key(5) is column
// 2, row 1, at (192, 75), and key(11) is column 2, row 3, at (192, 171).
QPointF key(int index)
{
    return QPointF(64 + 64 * (index % 3), 27 + 48 * (index / 3));
}

TEST(ButtonsCard, ArrowClicksInBasicMode)
{
    CardInScene<ArrowButtonsEventBlock> t(false);
    t.mouse.click(basicForward);
    t.mouse.click(basicCentre);
    EXPECT_EQ(t.values(), QVector<int>({1, 0, 0, 0, 1, 0, 0}));
    // The second word 17 is 1 + 16, which agrees with bits 0 and 4 for the two set values; the
    // first word is the mode, 0 here.
    EXPECT_EQ(t.card->getValuesCompressed(), QVector<quint16>({0, 17}));
    EXPECT_EQ(t.changes.count(), 2);
    EXPECT_EQ(t.checkpoints.count(), 2);
    EXPECT_TRUE(t.card->isAnyValueSet());
    EXPECT_FALSE(t.card->isAnyAdvancedFeature());
}

TEST(ButtonsCard, ModeCircleOfABasicCardOnlyMakesAnUndoStep)
{
    CardInScene<ArrowButtonsEventBlock> t(false);
    t.mouse.click(modeCircle[1]);
    EXPECT_EQ(t.card->getValue(5), 0);
    // The mode-circle press still yields a checkpoint although the basic card keeps mode 0 and
    // emits no content change.
    EXPECT_EQ(t.checkpoints.count(), 1);
    EXPECT_EQ(t.changes.count(), 0);
}

TEST(ButtonsCard, RemoteArrowsKeepExactlyOneSelected)
{
    CardInScene<ArrowButtonsEventBlock> t(true);
    t.mouse.click(advancedForward);
    ASSERT_EQ(t.card->getValue(0), 1);
    // Clearing the spy leaves only the checkpoint of the mode switch to be counted.
    t.checkpoints.clear();

    t.mouse.click(modeCircle[1]);
    EXPECT_EQ(t.checkpoints.count(), 1);
    // Value 5 holds the mode and value 6 the remote selection; in mode 1 values 0 to 3 read 0.
    EXPECT_EQ(t.values(), QVector<int>({0, 0, 0, 0, 0, 1, 4}))
        << "arrows read 0, the remote centre is selected";
    EXPECT_EQ(t.card->getValuesCompressed(), QVector<quint16>({1, 4}));
    EXPECT_TRUE(t.card->isAnyAdvancedFeature());

    t.mouse.click(remoteForward);
    EXPECT_EQ(t.card->getValue(6), 0);
    t.mouse.click(remoteForward);
    EXPECT_EQ(t.card->getValue(6), 0) << "clicking the selected arrow keeps it";
    t.mouse.click(remoteLeft);
    EXPECT_EQ(t.card->getValue(6), 1);
    EXPECT_EQ(t.card->getSelectedRCArrowButton(), 1);
    t.mouse.click(remoteCentre);
    EXPECT_EQ(t.card->getValue(6), 4) << "the earlier selections were cleared";

    t.card->setValue(6, 2);
    EXPECT_EQ(t.card->getValue(6), 2) << "a value from a file moves the selection too";

    t.mouse.click(modeCircle[0]);
    EXPECT_EQ(t.values(), QVector<int>({1, 0, 0, 0, 0, 0, 0})) << "the arrows kept their states while hidden";
}

TEST(ButtonsCard, KeypadSelection)
{
    CardInScene<ArrowButtonsEventBlock> t(true);
    t.mouse.click(modeCircle[2]);
    EXPECT_EQ(t.card->getValuesCompressed(), QVector<quint16>({2, 0})) << "key 0 is selected at first";
    t.checkpoints.clear();
    t.mouse.click(key(5));
    EXPECT_EQ(t.card->getValue(6), 5);
    t.mouse.click(key(11));
    EXPECT_EQ(t.card->getValue(6), 11);
    EXPECT_EQ(t.card->getSelectedRCKeypadButton(), 11);
    EXPECT_EQ(t.card->getValuesCompressed(), QVector<quint16>({2, 11}));
    // Two checkpoints, one per key click, since the spy was cleared after the mode switch.
    EXPECT_EQ(t.checkpoints.count(), 2);
}

TEST(ButtonsCard, LeavingAdvancedModeReturnsToTheArrows)
{
    CardInScene<ArrowButtonsEventBlock> t(true);
    t.card->setValue(5, 2);
    ASSERT_EQ(t.card->getValue(5), 2);
    t.card->setAdvanced(false);
    EXPECT_EQ(t.card->getValue(5), 0);
    EXPECT_FALSE(t.card->isAnyAdvancedFeature());
    t.mouse.click(basicForward);
    EXPECT_EQ(t.card->getValue(0), 1) << "the forward arrow is visible again, at its basic place";
    t.card->setValue(5, 1);
    EXPECT_EQ(t.card->getValue(5), 0) << "a basic card has one mode";

    t.card->setAdvanced(true);
    t.mouse.click(advancedRight);
    EXPECT_EQ(t.card->getValue(3), 1) << "arrows moved up to make room for the mode circles";
}

const QPointF dialCentre(128, 128);

TEST(AccCard, OrientationFromPosition)
{
    // The card is used bare, without a scene, because orientationFromPos is called directly.
    AccEventBlock card(true);
    struct Case
    {
        QPointF pos;
        bool inside;
        int orientation;
    };
    // The dial centre is (128, 128): points above and beside it are inside, (250, 140) is inside
    // while (250, 145) and (128, 200) are not, and (128, 3.5) lies just past the top edge where
    // (128, 4) is still inside.
    const Case cases[] = {
        {{128, 4}, true, 0},    {{60, 60}, true, 3},    {{200, 60}, true, -3},  {{252, 128}, true, -6},
        {{4, 128}, true, 6},    {{250, 140}, true, -6}, {{250, 145}, false, 0}, {{128, 200}, false, 0},
        {{128, 3.5}, false, 0}, {{137, 30}, true, 0},   {{150, 30}, true, -1},
    };
    for (const Case& c : cases) {
        // ok starts at the opposite of the expected answer, so a pass proves orientationFromPos
        // wrote it.
        bool ok = !c.inside;
        EXPECT_EQ(card.orientationFromPos(c.pos, &ok), c.orientation) << c.pos.x() << "," << c.pos.y();
        EXPECT_EQ(ok, c.inside) << c.pos.x() << "," << c.pos.y();
    }
}

TEST(AccCard, DialDragIsOneUndoStep)
{
    CardInScene<AccEventBlock> t(true);
    // The dial reacts only in mode 1 or 2, so mode 1 is chosen first.
    t.mouse.click(modeCircle[1] - QPointF(0, 4));
    ASSERT_EQ(t.card->getValue(0), 1);
    EXPECT_EQ(t.checkpoints.count(), 1);
    t.checkpoints.clear();

    // The press alone sets orientation 3; the compressed 13 agrees with 3 × 4 + 1 for orientation
    // and mode.
    t.mouse.press(QPointF(60, 60));
    EXPECT_EQ(t.card->getValue(1), 3);
    EXPECT_EQ(t.card->getValuesCompressed(), QVector<quint16>{13});
    t.mouse.move(QPointF(128, 200)); // outside the dial: nothing
    EXPECT_EQ(t.card->getValue(1), 3);
    t.mouse.move(QPointF(200, 60));
    EXPECT_EQ(t.card->getValue(1), -3);
    // No checkpoint during the drag; the release makes the single one.
    EXPECT_EQ(t.checkpoints.count(), 0);
    t.mouse.release(QPointF(200, 60));
    EXPECT_EQ(t.checkpoints.count(), 1);

    t.mouse.press(QPointF(200, 60));
    t.mouse.release(QPointF(200, 60));
    EXPECT_EQ(t.checkpoints.count(), 1) << "a press that changed nothing";

    t.mouse.click(QPointF(128, 200));
    EXPECT_EQ(t.card->getValue(1), -3) << "below the centre is no part of the dial";
}

TEST(AccCard, ModesAndPictures)
{
    CardInScene<AccEventBlock> t(true);
    // The five pictures come back from childItems in the order the comment below lists; visibility
    // is judged relative to the card itself.
    const QList<QGraphicsItem*> pictures = t.card->childItems();
    ASSERT_EQ(pictures.size(), 5);
    auto shown = [&pictures, &t] {
        QVector<bool> result;
        for (QGraphicsItem* picture : pictures)
            result.append(picture->isVisibleTo(t.card));
        return result;
    };
    // simple tap, advanced tap, quadrant, pitch, roll
    EXPECT_EQ(shown(), QVector<bool>({false, true, false, false, false}));
    t.card->setValue(0, 1);
    // Mode 1 shows the quadrant and roll pictures; mode 2 below swaps roll for pitch.
    EXPECT_EQ(shown(), QVector<bool>({false, false, true, false, true}));
    t.card->setValue(1, 4);
    EXPECT_EQ(pictures.at(4)->rotation(), -60);
    t.card->setValue(0, 2);
    EXPECT_EQ(shown(), QVector<bool>({false, false, true, true, false}));
    t.card->setValue(1, -1);
    // 0xFFFE is -1 × 4 + 2 in 16 bits, in line with 13 for orientation 3 in mode 1 above.
    EXPECT_EQ(t.card->getValuesCompressed(), QVector<quint16>{0xFFFE});

    t.card->setValue(0, 0);
    EXPECT_EQ(t.card->getValue(1), 0) << "tap mode has no orientation";
    EXPECT_EQ(pictures.at(3)->rotation(), 0);
    EXPECT_EQ(pictures.at(4)->rotation(), 0);
    EXPECT_FALSE(t.card->isAnyAdvancedFeature());

    t.card->setValue(0, 1);
    t.card->setValue(1, 2);
    // Leaving advanced mode resets mode and orientation to 0 and brings back the simple tap
    // picture.
    t.card->setAdvanced(false);
    EXPECT_EQ(t.values(), QVector<int>({0, 0}));
    EXPECT_EQ(shown(), QVector<bool>({true, false, false, false, false}));
}

TEST(AccCard, BasicCardOnlyTaps)
{
    CardInScene<AccEventBlock> t(false);
    t.mouse.click(modeCircle[2] - QPointF(0, 4));
    EXPECT_EQ(t.card->getValue(0), 0);
    EXPECT_EQ(t.checkpoints.count(), 1) << "the press on a mode circle still ends in an undo step";
    // (60, 60) gives orientation 3 on an advanced card in mode 1, but this basic card stays in tap
    // mode, so nothing changes.
    t.mouse.click(QPointF(60, 60));
    EXPECT_EQ(t.card->getValue(1), 0);
    EXPECT_EQ(t.changes.count(), 0);
}

} // namespace
