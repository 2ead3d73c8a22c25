/*
 * Checks the range card behind the "prox" and "proxground" blocks: how values map to pixels on the
 * threshold scale and back, how presses and drags in the range control move the low and high
 * thresholds, what leaving advanced mode restores, and how LEDs and painting follow sensor states.
 * Cards come from Block::createBlock and are cast to BlockWithButtonsAndRange. RangeDrag keeps one
 * advanced prox card in a scene with spies on contentChanged and undoCheckpoint. Drag points are
 * built with cardX and picked, so they follow the scale rather than fixed pixels.
 */
#include "BlockWithButtonsAndRange.h"
#include "SceneMouse.h"

#include <QGraphicsEllipseItem>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

using namespace Velkor::RovixPivra;

namespace {

std::unique_ptr<BlockWithButtonsAndRange> makeCard(const char* name, bool advanced)
{
    // createBlock returns a Block; the cast relies on both names giving a
    // BlockWithButtonsAndRange, and the unique_ptr owns the result.
    return std::unique_ptr<BlockWithButtonsAndRange>(
        static_cast<BlockWithButtonsAndRange*>(Block::createBlock(name, advanced, nullptr)));
}

// Card x coordinate at which the card shows a value.
qreal cardX(const BlockWithButtonsAndRange& card, int value)
{
    // 32 is the left edge of rangeRect, so this turns a scale offset into card coordinates; for
    // prox, 700 maps to 32 + 23 = 55.
    return 32 + card.valToPixel(float(value));
}

// What a press at that coordinate picks: the value snapped to the scale's step.
int picked(const BlockWithButtonsAndRange& card, int value)
{
    // Reading the pixel back through pixelToVal gives the snapped value; for prox, 800 reads as
    // 750.
    return int(card.pixelToVal(card.valToPixel(float(value))));
}

TEST(RangeScale, ValueToPixel)
{
    auto prox = makeCard("prox", true);
    auto ground = makeCard("proxground", true);
    EXPECT_FLOAT_EQ(prox->valToPixel(700), 23);
    EXPECT_FLOAT_EQ(prox->valToPixel(4000), 169);
    EXPECT_FLOAT_EQ(prox->valToPixel(100), 23) << "clamped to the scale";
    EXPECT_FLOAT_EQ(prox->valToPixel(9000), 169);
    // 700 + 825 is a quarter of the prox span and lands halfway along the 146-pixel scale, since
    // the square root of 1/4 is 1/2.
    EXPECT_FLOAT_EQ(prox->valToPixel(700 + 3300 / 4), 23 + 146 * 0.5f) << "square-root scale";
    // proxground runs linearly up to 1023, so a quarter of the value is a quarter of the scale.
    EXPECT_FLOAT_EQ(ground->valToPixel(1023.0f / 4), 23 + 146 * 0.25f) << "linear scale";
    // Its lower half, y 148 to 196, is where a press picks the low threshold and its upper half, y
    // 100 to 148, the high one; the drag tests press at y 170 and 120.
    EXPECT_EQ(prox->rangeRect(), QRectF(32, 100, 192, 96));
}

TEST(RangeScale, PixelToValueSnapsToSteps)
{
    auto prox = makeCard("prox", true);
    auto ground = makeCard("proxground", true);
    struct Case
    {
        BlockWithButtonsAndRange* card;
        float value; // shown at the pixel that is then read back
        float reads;
    };
    // Steps widen up the prox scale: 760 snaps to 750 but 3100 to 2800; on proxground 412 reads
    // 400 and 990 reads 975. The scale ends read back exactly except proxground's 1023, which
    // reads 1000.
    const Case cases[] = {
        {prox.get(), 760, 750},   {prox.get(), 1234, 1200},   {prox.get(), 3100, 2800},
        {prox.get(), 4000, 4000}, {prox.get(), 700, 700},     {ground.get(), 0, 0},
        {ground.get(), 412, 400}, {ground.get(), 1023, 1000}, {ground.get(), 990, 975},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.card->pixelToVal(c.card->valToPixel(c.value)), c.reads) << c.value;
    EXPECT_FLOAT_EQ(prox->pixelToVal(-50), 700) << "left of the scale";
    EXPECT_FLOAT_EQ(prox->pixelToVal(500), 4000) << "right of the scale";
}

class RangeDrag : public ::testing::Test
{
protected:
    // The card exists before the spies attach to it, and it is destroyed before the scene, with
    // the unique_ptr keeping ownership.
    RangeDrag()
        : card(makeCard("prox", true)), mouse(scene), changes(card.get(), &Block::contentChanged),
          checkpoints(card.get(), &Block::undoCheckpoint)
    {
        scene.addItem(card.get());
    }

    // Values 7 and 8 are the low and high thresholds, 1000 and 2000 on a new card.
    int low() const { return card->getValue(7); }
    int high() const { return card->getValue(8); }

    QGraphicsScene scene;
    std::unique_ptr<BlockWithButtonsAndRange> card;
    SceneMouse mouse;
    QSignalSpy changes;
    QSignalSpy checkpoints;
};

TEST_F(RangeDrag, LowerHalfMovesTheLowThreshold)
{
    // y 170 is in the lower half of the control, so the press moves the low threshold, snapped to
    // 750.
    mouse.press(QPointF(cardX(*card, 800), 170));
    EXPECT_EQ(low(), picked(*card, 800));
    EXPECT_EQ(low(), 750);
    mouse.move(QPointF(cardX(*card, 1500), 170));
    EXPECT_EQ(low(), picked(*card, 1500));
    // The drag to 1500 leaves the high threshold at 2000 because the low one stays below it.
    EXPECT_EQ(high(), 2000);
    EXPECT_EQ(checkpoints.count(), 0);
    mouse.release(QPointF(cardX(*card, 1500), 170));
    EXPECT_EQ(checkpoints.count(), 1) << "one undo step for the whole drag";
    EXPECT_GE(changes.count(), 2);
}

TEST_F(RangeDrag, ThresholdsPushEachOther)
{
    // Snapped to 2800, the low threshold would pass the high one at 2000, so both end at 2800.
    mouse.press(QPointF(cardX(*card, 3000), 170));
    EXPECT_EQ(low(), 2800);
    EXPECT_EQ(high(), 2800) << "the low threshold pushed the high one up";
    mouse.release(QPointF(cardX(*card, 3000), 170));

    mouse.press(QPointF(cardX(*card, 900), 120));
    EXPECT_EQ(high(), picked(*card, 900));
    EXPECT_EQ(low(), high()) << "the high threshold pushed the low one down";
    mouse.release(QPointF(cardX(*card, 900), 120));
    EXPECT_EQ(checkpoints.count(), 2);
}

TEST_F(RangeDrag, LeavingSidewaysPinsTheEnds)
{
    mouse.press(QPointF(cardX(*card, 3000), 120));
    // x 240 is right of the control's right edge at 224, so the high threshold pins to the top of
    // the scale, 4000; x 10 below likewise pins the low one to 700.
    mouse.move(QPointF(240, 120));
    EXPECT_EQ(high(), 4000);
    mouse.release(QPointF(240, 120));

    mouse.press(QPointF(cardX(*card, 900), 170));
    mouse.move(QPointF(10, 170));
    EXPECT_EQ(low(), 700);
    mouse.release(QPointF(10, 170));

    auto ground = makeCard("proxground", true);
    // The press at y 120 drags the high threshold, which this card keeps at value 3.
    scene.addItem(ground.get());
    mouse.press(QPointF(cardX(*ground, 800), 120));
    // x 223 is the last pixel inside the control, whose right edge is 224, so it reads the snapped
    // 1000.
    mouse.move(QPointF(223, 120));
    EXPECT_EQ(ground->getValue(3), 1000) << "the largest value inside the control";
    mouse.move(QPointF(240, 120));
    EXPECT_EQ(ground->getValue(3), 1023) << "only leaving the control reaches the top of the scale";
    mouse.release(QPointF(240, 120));
    // Detached before the local unique_ptr deletes ground, leaving the fixture's scene with only
    // the prox card.
    scene.removeItem(ground.get());
}

TEST_F(RangeDrag, PressOutsideTheControlChangesNoThreshold)
{
    // (20, 230) is left of and below rangeRect (32, 100, 192, 96), so the press picks no threshold
    // and the later move inside changes nothing either.
    mouse.press(QPointF(20, 230));
    mouse.move(QPointF(100, 120));
    mouse.release(QPointF(100, 120));
    EXPECT_EQ(low(), 1000);
    EXPECT_EQ(high(), 2000);
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(RangeDrag, BasicCardHasNoRangeControl)
{
    card->setAdvanced(false);
    // Cleared because leaving advanced mode may itself emit contentChanged; only the drag is
    // counted.
    changes.clear();
    mouse.press(QPointF(cardX(*card, 800), 170));
    mouse.move(QPointF(cardX(*card, 1500), 170));
    mouse.release(QPointF(cardX(*card, 1500), 170));
    EXPECT_EQ(low(), 1000);
    EXPECT_EQ(changes.count(), 0);
}

TEST(RangeAdvanced, LeavingAdvancedModeRestoresBasicSettings)
{
    auto prox = makeCard("prox", true);
    prox->setValue(7, 800);
    prox->setValue(8, 3000);
    // Going by the messages, sensor state 1 is near, 2 far and 3 between, which only advanced
    // cards reach.
    prox->setValue(0, 3);
    prox->setValue(1, 1);
    EXPECT_TRUE(prox->isAnyAdvancedFeature());
    QSignalSpy changes(prox.get(), &Block::contentChanged);
    // Leaving advanced mode puts the thresholds back to 1000 and 2000 and turns a sensor at 3 into
    // 2, while sensor 1 keeps its state 1.
    prox->setAdvanced(false);
    EXPECT_EQ(prox->getValue(7), 1000);
    EXPECT_EQ(prox->getValue(8), 2000);
    EXPECT_EQ(prox->getValue(0), 2) << "between becomes far, the last basic state";
    EXPECT_EQ(prox->getValue(1), 1);
    EXPECT_FALSE(prox->isAnyAdvancedFeature());
    EXPECT_GE(changes.count(), 1);

    auto ground = makeCard("proxground", true);
    ground->setValue(2, 100);
    ground->setAdvanced(false);
    // proxground's basic words come back as {0, 400, 450} whatever value 2 was set to.
    EXPECT_EQ(ground->getValuesCompressed(), QVector<quint16>({0, 400, 450}));
}

TEST(RangeAdvanced, BasicButtonsCycleThroughThreeStates)
{
    QGraphicsScene scene;
    auto prox = makeCard("prox", false);
    scene.addItem(prox.get());
    SceneMouse mouse(scene);
    QVector<int> states;
    for (int i = 0; i < 4; ++i) {
        mouse.click(QPointF(128, 25)); // the middle front sensor
        states.append(prox->getValue(2));
    }
    // Basic clicks cycle 1, 2, 0 and back to 1, never reaching 3.
    EXPECT_EQ(states, QVector<int>({1, 2, 0, 1}));
    prox->setAdvanced(true);
    mouse.click(QPointF(128, 25));
    mouse.click(QPointF(128, 25));
    EXPECT_EQ(prox->getValue(2), 3) << "advanced mode reaches between";
    scene.removeItem(prox.get());
}

TEST(RangeLeds, OpacityFollowsTheSensorState)
{
    auto ground = makeCard("proxground", true);
    QList<QGraphicsEllipseItem*> leds;
    // The LEDs are picked out as ellipse children in childItems order; proxground has exactly two.
    for (QGraphicsItem* child : ground->childItems())
        if (auto* led = dynamic_cast<QGraphicsEllipseItem*>(child))
            leds.append(led);
    ASSERT_EQ(leds.size(), 2);
    // Expected opacity of LED 1 for sensor 1 in states 0 to 3: off for 0 and 2, full for 1, half
    // for 3. LED 0 follows sensor 0, which stays at 0.
    const qreal expected[] = {0.0, 1.0, 0.0, 0.5};
    for (int state = 0; state < 4; ++state) {
        ground->setValue(1, state);
        EXPECT_DOUBLE_EQ(leds.at(1)->opacity(), expected[state]) << state;
        EXPECT_DOUBLE_EQ(leds.at(0)->opacity(), 0.0);
    }
}

// A range card still being built: its LEDs are not all there yet.
class HalfBuiltRangeCard : public BlockWithButtonsAndRange
{
public:
    // Two sensor buttons but only one LED in indicationLEDs, so the LED count lags the button
    // count.
    HalfBuiltRangeCard()
        : BlockWithButtonsAndRange("event", "prox", true, PIXEL_TO_VAL_LINEAR, 0, 100, 10, 20, Qt::black,
                                   Qt::white, true)
    {
        addSensorButton(QPointF(50, 50));
        addSensorButton(QPointF(100, 50));
        led = createIndicationLED(50, 20);
        indicationLEDs.append(led);
    }

    QGraphicsItem* led;
};

TEST(RangeLeds, NothingChangesUntilEveryButtonHasItsLed)
{
    HalfBuiltRangeCard card;
    card.led->setOpacity(0.25);
    // With fewer LEDs than buttons setValue leaves every LED alone, so the opacity set by hand
    // stays 0.25.
    card.setValue(0, 1);
    EXPECT_DOUBLE_EQ(card.led->opacity(), 0.25);
}

TEST(RangePaint, ControlOnlyInAdvancedMode)
{
    auto basic = makeCard("prox", false);
    auto advanced = makeCard("prox", true);
    // (100, 125) lies in the upper half of rangeRect; a basic card paints no control there, only
    // the white body.
    const QPoint probe(100, 125); // upper half of the control, over the robot body
    EXPECT_EQ(basic->image(1.0).pixelColor(probe), QColor(Qt::white)) << "the body";
    EXPECT_EQ(advanced->image(1.0).pixelColor(probe), QColor(220, 220, 220)) << "the empty control";

    advanced->setValue(0, 1); // something near: the band right of the high marker is white
    const QImage near = advanced->image(1.0);
    // (215, 125) is near the right end of the upper half and (40, 175) near the left end of the
    // lower half, each beyond the default markers.
    EXPECT_EQ(near.pixelColor(215, 125), QColor(Qt::white));
    EXPECT_EQ(near.pixelColor(40, 125), QColor(220, 220, 220));
    advanced->setValue(0, 2); // nothing near: the band left of the low marker is black
    const QImage far = advanced->image(1.0);
    EXPECT_EQ(far.pixelColor(40, 175), QColor(Qt::black));
    EXPECT_EQ(far.pixelColor(215, 125), QColor(220, 220, 220));
}

} // namespace
