/*
 * Tests behaviour that every card shares through Block. It covers name lookup, the changed flag
 * that gates undo checkpoints, value packing of a buttons card, the rendered card image and its
 * translucent form, and how presses and drags on a card in an EventActionsSet row reach the row.
 * Two local subclasses reach what the factory cannot: StrangeCard has a name outside the
 * vocabulary and no values, and ButtonsCard is a buttons card whose GeometryShapeButton list the
 * test fills itself.
 */
#include "Block.h"
#include "BlockWithButtons.h"
#include "BlockWithNoValues.h"
#include "EventActionsSet.h"
#include "SceneMouse.h"
#include "Style.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using namespace Velkor::RovixPivra;

namespace {

// A card whose name is outside the vocabulary, which only a subclass can make.
class StrangeCard : public BlockWithNoValues
{
public:
    // Its type is action, which is why the image tests expect Style::blockColor("action", 0).
    StrangeCard() : BlockWithNoValues("action", "strange") {}
};

// A buttons card with the buttons a test gives it.
class ButtonsCard : public BlockWithButtons
{
public:
    ButtonsCard() : BlockWithButtons("event", "button", true) {}
    // The button starts with one state, and each addState adds another, so add(3) takes values 0
    // to 2. The card's values are the buttons in this list, in order of addition.
    GeometryShapeButton* add(int states)
    {
        auto* button = new GeometryShapeButton(QRectF(0, 0, 10, 10), GeometryShapeButton::BUTTON_CIRCLE, this,
                                               Qt::gray, Qt::gray);
        for (int i = 1; i < states; ++i)
            button->addState(Qt::red, Qt::black);
        buttons.append(button);
        return button;
    }
};

QColor pixel(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

// The centre of an indication LED: a red glow fading out.
bool lit(const QColor& colour)
{
    // The colour must be fully red with little green or blue, so a dark or faded pixel fails.
    return colour.red() == 255 && colour.green() < 64 && colour.blue() < 64;
}

TEST(CardBase, NameOutsideTheVocabulary)
{
    StrangeCard card;
    EXPECT_THROW(card.getNameAsUInt4(), std::runtime_error);
    try {
        card.getNameAsUInt4();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "unknown name");
    }
    EXPECT_EQ(card.getTranslatedName(), "unknown block name");
}

TEST(CardBase, OneUndoCheckpointPerContinuousEdit)
{
    StrangeCard card;
    QSignalSpy checkpoints(&card, &Block::undoCheckpoint);
    // The flag is cleared first so that the test does not depend on its starting state; setting it
    // twice still yields one checkpoint.
    card.clearChangedFlag();
    card.setChangedFlag();
    card.setChangedFlag();
    card.emitUndoCheckpointAndClearIfChanged();
    EXPECT_EQ(checkpoints.count(), 1);
    card.emitUndoCheckpointAndClearIfChanged();
    EXPECT_EQ(checkpoints.count(), 1) << "the flag was cleared";
    card.clearChangedFlag();
    card.emitUndoCheckpointAndClearIfChanged();
    EXPECT_EQ(checkpoints.count(), 1) << "an edit that changed nothing";
}

TEST(CardBase, ButtonsPackAsMixedRadixNumber)
{
    ButtonsCard empty;
    EXPECT_EQ(empty.valuesCount(), 0u);
    // A card with no buttons still packs to one zero word.
    EXPECT_EQ(empty.getValuesCompressed(), QVector<quint16>{0});

    ButtonsCard card;
    card.add(2)->setValue(1);
    card.add(3)->setValue(2);
    card.add(4)->setValue(3);
    // Every button is at its top state, so the packed number is the largest of the 2 × 3 × 4 = 24
    // combinations, 23.
    EXPECT_EQ(card.getValuesCompressed(), QVector<quint16>{23});

    // Many buttons overflow 16 bits; the packed word keeps the low bits.
    ButtonsCard wide;
    for (int i = 0; i < 20; ++i)
        wide.add(2)->setValue(1);
    // Twenty two-state buttons at 1 make 2^20 - 1, which leaves 0xffff.
    EXPECT_EQ(wide.getValuesCompressed(), QVector<quint16>{quint16(((1u << 20) - 1) & 0xffff)});
}

TEST(CardBase, ButtonsValueAccess)
{
    ButtonsCard card;
    card.add(3);
    QSignalSpy changes(&card, &Block::contentChanged);
    card.setValue(0, 2);
    // 7 is past the button's three states, so the button keeps 2; index 4 has no button, and
    // getValue gives -1 for it.
    card.setValue(0, 7);
    card.setValue(4, 1);
    EXPECT_EQ(card.getValue(0), 2);
    EXPECT_EQ(card.getValue(4), -1);
    EXPECT_EQ(changes.count(), 3) << "every setValue reports a change, even one that was ignored";
}

TEST(CardImage, SizeAndTranslucency)
{
    StrangeCard plain;
    Block* card = &plain;
    const QImage half = card->image(0.5);
    EXPECT_EQ(half.size(), QSize(128, 128));
    EXPECT_EQ(half.format(), QImage::Format_ARGB32);
    // 256 × 0.333 = 85.248, truncated to 85.
    EXPECT_EQ(card->image(0.333).size(), QSize(85, 85)) << "sizes are truncated";

    // The test checks every pixel, corners included, so alpha is set to 128 throughout rather than
    // scaled from the plain image, whose corners are clear.
    const QImage translucid = card->translucidImage(0.25);
    for (int y = 0; y < translucid.height(); ++y)
        for (int x = 0; x < translucid.width(); ++x)
            ASSERT_EQ(qAlpha(translucid.pixel(x, y)), 128) << x << "," << y;
    // Colour channels are kept: the card's own colour shows in the middle of an edge.
    const QColor edge = pixel(translucid, 32, 1);
    EXPECT_EQ(QColor(edge.red(), edge.green(), edge.blue()), Style::blockColor("action", 0));
}

TEST(CardImage, CornersAreRoundAndTransparent)
{
    StrangeCard card;
    const QImage image = card.image(1.0);
    // The outermost corners of the 256-pixel image fall outside the rounded outline, while (128,
    // 2), near the middle of the top edge, is already the card colour.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(255, 255)), 0);
    EXPECT_EQ(pixel(image, 128, 2), Style::blockColor("action", 0));
}

TEST(CardImage, BodyWithAndWithoutWheels)
{
    std::unique_ptr<Block> top(Block::createBlock("colortop", false, nullptr));
    std::unique_ptr<Block> bottom(Block::createBlock("colorbottom", false, nullptr));
    const QImage topImage = top->image(1.0);
    const QImage bottomImage = bottom->image(1.0);
    // Left wheel: x 0 to 17, y 158 to 237, sticking out left of the body, which starts at x 4.
    EXPECT_EQ(pixel(bottomImage, 2, 200), QColor(Qt::black));
    EXPECT_EQ(pixel(topImage, 2, 200), Style::blockColor("action", 0));
    // At x 8, inside the body, the top card paints the body grey where the bottom card draws its
    // wheel.
    EXPECT_EQ(pixel(topImage, 8, 200), QColor(80, 80, 80));
    // The body between the sliders at its darkest.
    EXPECT_EQ(pixel(topImage, 128, 114), QColor(80, 80, 80));
}

TEST(CardImage, ColourCardPaintsTheChosenColour)
{
    std::unique_ptr<Block> card(Block::createBlock("colortop", false, nullptr));
    card->setValue(0, 32);
    // Red is the top digit of a base-33 packing: 32 × 33 × 33 with green and blue at 0.
    EXPECT_EQ(card->getValuesCompressed(), QVector<quint16>{32 * 33 * 33});
    // Red 32, the top of its range, raises only the red channel of the darkest body grey to 255.
    EXPECT_EQ(pixel(card->image(1.0), 128, 114), QColor(255, 80, 80));
}

TEST(CardImage, ChildrenArePaintedWithTheirTransformAndOpacity)
{
    std::unique_ptr<Block> card(Block::createBlock("prox", false, nullptr));
    const QImage idle = card->image(1.0);
    // Front sensor 2 sits at (128, 25); its LEDs at (104, 26) and (152, 26) are dark while ignored.
    card->setValue(2, 1);
    const QImage near = card->image(1.0);
    EXPECT_EQ(pixel(near, 128, 25), QColor(Qt::white)) << "a sensor button in state near";
    EXPECT_FALSE(lit(pixel(idle, 104, 26)));
    EXPECT_TRUE(lit(pixel(near, 104, 26))) << "its LED lights";
    EXPECT_TRUE(lit(pixel(near, 152, 26))) << "both LEDs of the middle sensor";
    EXPECT_FALSE(lit(pixel(near, 54, 43))) << "the neighbour's LED stays dark";
}

TEST(CardInRow, PressOnTheCardSelectsItsRowButItsControlsDoNot)
{
    QGraphicsScene scene;
    // The scene owns the row once the row is added.
    auto* row = new EventActionsSet(0, false);
    scene.addItem(row);
    Block* card = Block::createBlock("button", false, nullptr);
    row->addEventBlock(card);
    SceneMouse mouse(scene);
    auto at = [card](qreal x, qreal y) { return card->mapToScene(QPointF(x, y)); };

    // Selection is cleared before each check, since the arrow click also selects the row.
    scene.clearSelection();
    mouse.click(at(52, 224)); // a mode circle
    EXPECT_FALSE(row->isSelected());
    mouse.click(at(128, 58)); // the forward arrow: a change, which selects through the row's own link
    EXPECT_EQ(card->getValue(0), 1);
    scene.clearSelection();
    mouse.click(at(10, 10)); // the card itself
    EXPECT_TRUE(row->isSelected());
}

TEST(CardInRow, CancelledDragLeavesTheRowAlone)
{
    QGraphicsScene scene;
    QGraphicsView view(&scene);
    auto* row = new EventActionsSet(0, false);
    scene.addItem(row);
    Block* card = Block::createBlock("clap", false, nullptr);
    row->addEventBlock(card);
    QSignalSpy rowChanges(row, &EventActionsSet::contentChanged);
    QSignalSpy rowCheckpoints(row, &EventActionsSet::undoCheckpoint);
    SceneMouse mouse(scene);
    const QPointF inside = card->mapToScene(QPointF(100, 100));

    // keepAfterDrop is set by hand as a marker: starting a drag clears it.
    card->keepAfterDrop = true;
    mouse.press(inside);
    mouse.move(inside + QPointF(50, 0));
    EXPECT_TRUE(card->keepAfterDrop) << "a move shorter than the drag distance starts no drag";
    // moveFar goes past the drag distance, which starts the drag; with no drag and drop the drag
    // ends ignored, leaving the card in its row.
    mouse.moveFar(inside + QPointF(50, 0));
    mouse.release(inside + QPointF(50, 0));
    EXPECT_FALSE(card->keepAfterDrop) << "the drag started";
    EXPECT_FALSE(card->beingDragged);
    // This platform has no drag and drop: every drag ends ignored.
    EXPECT_EQ(row->getEventBlock(), card);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(rowChanges.count(), 0);
    EXPECT_EQ(rowCheckpoints.count(), 0);
}

} // namespace
