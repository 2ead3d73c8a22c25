/*
 * Tests the action cards that hold sliders, the motors picture and its animation, the music grid
 * and the timer dial. Sliders are driven with QTest events on their widgets; grid, dial and card
 * presses go through SceneMouse on a scene. Most tests spy on Block::undoCheckpoint and
 * Block::contentChanged to check that a whole drag or edit gives exactly one checkpoint, and that
 * setValue gives none. slidersOf collects the widget of each CardSliderItem child, and calling it
 * is what brings those widgets into existence. dragSlider presses, moves with the button held and
 * releases at handle centres computed by sliderHandleAt.
 */
#include "../SliderHandle.h"
#include "Block.h"
#include "CardSlider.h"
#include "CardSliderItem.h"
#include "SceneMouse.h"
#include "SoundActionBlock.h"
#include "TimerActionBlock.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSvgItem>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QSlider>
#include <QSvgRenderer>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace Velkor::RovixPivra;

namespace {

// The card's slider widgets, brought up as the pointer over a slider does.
QList<QSlider*> slidersOf(Block* card)
{
    QList<QSlider*> sliders;
    // Only direct children are searched, in child order; the tests check that the count equals
    // valuesCount and then index the list by value index.
    for (QGraphicsItem* child : card->childItems())
        if (auto* slider = dynamic_cast<CardSliderItem*>(child))
            sliders.append(slider->widget());
    return sliders;
}

// Drags a slider's handle with the mouse through the given values.
void dragSlider(QSlider* slider, std::initializer_list<int> positions)
{
    // The press lands on the handle at the current value, so the moves that follow drag the handle
    // rather than acting on the track.
    QTest::mousePress(slider, Qt::LeftButton, {}, sliderHandleAt(*slider, slider->value()));
    for (int position : positions) {
        // QTest's move would only place the cursor; a drag needs the button held.
        const QPoint at = sliderHandleAt(*slider, position);
        // As with any move, the event's own button is NoButton; LeftButton goes in the
        // held-buttons set, which is what makes the slider treat the move as a drag.
        QMouseEvent move(QEvent::MouseMove, at, slider->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(slider, &move);
    }
    // The release is at the last position, or at the current value when the list is empty, so an
    // empty list gives a press and release in place.
    QTest::mouseRelease(slider, Qt::LeftButton, {},
                        sliderHandleAt(*slider, positions.size() ? *(positions.end() - 1) : slider->value()));
}

TEST(SliderCards, OneUndoStepPerSliderDrag)
{
    struct Case
    {
        const char* name;
        int slider;
        std::initializer_list<int> positions;
        QVector<int> values;
    };
    // Each case names a card, the slider to drag, the positions it passes and the card values
    // afterwards. Motors sliders store 50 per step (position 4 gives 200, position -10 gives
    // -500), while colour sliders store their position as it is (32, 7); the untouched sliders
    // stay at 0.
    const Case cases[] = {
        {"move", 0, {1, 2, 3, 4}, {200, 0}},
        {"move", 1, {-1, -10}, {0, -500}},
        {"colortop", 1, {5, 20, 32}, {0, 32, 0}},
        {"colorbottom", 2, {7}, {0, 0, 7}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Block> card(Block::createBlock(c.name, false, nullptr));
        const QList<QSlider*> sliders = slidersOf(card.get());
        ASSERT_EQ(sliders.size(), int(card->valuesCount())) << c.name;
        QSignalSpy checkpoints(card.get(), &Block::undoCheckpoint);
        QSignalSpy changes(card.get(), &Block::contentChanged);
        dragSlider(sliders.at(c.slider), c.positions);
        QVector<int> values;
        for (unsigned i = 0; i < card->valuesCount(); ++i)
            values.append(card->getValue(i));
        EXPECT_EQ(values, c.values) << c.name;
        EXPECT_EQ(checkpoints.count(), 1) << c.name;
        // One contentChanged is expected per listed position, since each case moves to a new
        // position every time.
        EXPECT_EQ(changes.count(), int(c.positions.size())) << c.name;

        dragSlider(sliders.at(c.slider), {});
        EXPECT_EQ(checkpoints.count(), 1) << c.name << ": a press and release that moved nothing";
    }
}

TEST(SliderCards, SetValueMovesTheSliderWithoutAnUndoStep)
{
    std::unique_ptr<Block> card(Block::createBlock("move", false, nullptr));
    QSignalSpy checkpoints(card.get(), &Block::undoCheckpoint);
    QSignalSpy changes(card.get(), &Block::contentChanged);
    // The slider position is the value divided by 50, truncated toward zero: 120 / 50 = 2 and -499
    // / 50 = -9.
    card->setValue(0, 120);
    card->setValue(1, -499);
    EXPECT_EQ(slidersOf(card.get()).at(0)->value(), 2);
    EXPECT_EQ(slidersOf(card.get()).at(1)->value(), -9);
    // Each position plus 10 fills one byte, slider 0 in the high byte: (2 + 10) << 8 | (-9 + 10).
    EXPECT_EQ(card->getValuesCompressed(), QVector<quint16>{(12 << 8) | 1});
    EXPECT_EQ(changes.count(), 2);
    // 149 truncates to position 2, which is already shown.
    card->setValue(0, 149);
    EXPECT_EQ(changes.count(), 2) << "the same slider position is no change";
    EXPECT_EQ(checkpoints.count(), 0);
}

// A card's sliders are items of the scene; a slider widget exists only
// while one is in use.
TEST(SliderCards, NoWidgetUntilASliderIsUsed)
{
    const auto sliderWidgets = [] {
        int count = 0;
        for (QWidget* widget : QApplication::allWidgets())
            count += qobject_cast<CardSlider*>(widget) != nullptr;
        return count;
    };
    // Widgets left over from earlier tests are counted first, so that only the widgets made here
    // are compared.
    const int before = sliderWidgets();
    std::vector<std::unique_ptr<Block>> cards;
    for (int i = 0; i < 10; ++i) {
        cards.emplace_back(Block::createBlock("move", false, nullptr));
        cards.emplace_back(Block::createBlock("colortop", false, nullptr));
    }
    EXPECT_EQ(sliderWidgets(), before);
    // setValue on the last card, a colortop, makes no widget either.
    cards.back()->setValue(1, 20);
    EXPECT_EQ(sliderWidgets(), before);
    // Asking the items for their widgets creates all three slider widgets of that colortop card,
    // and slider 1 shows the value 20 as it is.
    EXPECT_EQ(slidersOf(cards.back().get()).at(1)->value(), 20);
    EXPECT_EQ(sliderWidgets(), before + 3);
}

// A press that reaches a slider before any pointer entry (the card came
// under a pointer that has not moved) still works the slider, as one edit.
TEST(SliderCards, PressWithoutEntryWorksTheSlider)
{
    QGraphicsScene scene;
    // The scene deletes its items when it is destroyed, so the card is held by a raw pointer once
    // it is added.
    Block* card = Block::createBlock("colortop", false, nullptr);
    scene.addItem(card);
    QSignalSpy checkpoints(card, &Block::undoCheckpoint);
    SceneMouse mouse(scene);
    // The far end of the red track, away from the handle.
    mouse.click(QPointF(27 + 196, 60 + 24));
    // Only the red channel, value 0, moves, and the single press and release gives one checkpoint.
    EXPECT_GT(card->getValue(0), 0);
    EXPECT_EQ(card->getValue(1), 0);
    EXPECT_EQ(checkpoints.count(), 1);
}

// A slider drawn by its item looks as its widget does, at any value.
TEST(SliderCards, DrawnAsTheirWidgets)
{
    for (const char* name : {"move", "colortop", "colorbottom"}) {
        QGraphicsScene scene;
        Block* card = Block::createBlock(name, false, nullptr);
        scene.addItem(card);
        // Values are moved off their defaults so that the handles are not drawn at their starting
        // positions.
        card->setValue(0, card->getValue(0) + 150);
        card->setValue(1, 8);
        const auto draw = [&scene] {
            // The image covers the card's 256 by 256 area from the scene origin, at one scene unit
            // per pixel.
            QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            scene.render(&painter, QRectF(0, 0, 256, 256), QRectF(0, 0, 256, 256));
            return image;
        };
        // This first image is drawn before any slider widget exists. slidersOf then brings the
        // widgets up, and the second image, drawn with them present, must match pixel for pixel.
        const QImage drawn = draw();
        EXPECT_EQ(slidersOf(card).size(), int(card->valuesCount()));
        EXPECT_TRUE(drawn == draw()) << name;
    }
}

// Every card that shows a picture shares one parsed copy of it.
TEST(MotorsCard, PictureIsShared)
{
    std::unique_ptr<Block> first(Block::createBlock("move", false, nullptr));
    std::unique_ptr<Block> second(Block::createBlock("move", false, nullptr));
    // The picture is taken to be the first child item of each card.
    auto* a = dynamic_cast<QGraphicsSvgItem*>(first->childItems().first());
    auto* b = dynamic_cast<QGraphicsSvgItem*>(second->childItems().first());
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->renderer()->isValid());
    // Both items share one renderer pointer, so the SVG is parsed once for both cards.
    EXPECT_EQ(a->renderer(), b->renderer());
    // An item that loads the motor picture resource on its own gives the size the shared copy must
    // keep.
    const QGraphicsSvgItem own(QStringLiteral(":/images/pivra_background_motor.svgz"));
    EXPECT_EQ(a->boundingRect(), own.boundingRect());
}

TEST(MotorsCard, AnimationFollowsTheTargets)
{
    std::unique_ptr<Block> card(Block::createBlock("move", false, nullptr));
    // The animated body is the card's last child; at rest it sits at the card centre at scale 0.2.
    QGraphicsItem* body = card->childItems().last();
    EXPECT_EQ(body->pos(), QPointF(128, 128));
    EXPECT_DOUBLE_EQ(body->scale(), 0.2);

    card->setValue(0, 500);
    card->setValue(1, 500);
    // frameChanged is invoked by name, so it has to be a slot or invokable method; it is given
    // frame 100.
    QMetaObject::invokeMethod(card.get(), "frameChanged", Q_ARG(int, 100));
    EXPECT_DOUBLE_EQ(body->rotation(), 0);
    // Both tracks at 500 drive straight ahead with no turn: y moves by 60 × -1.2 × 0.5 = -36, to
    // 92.
    EXPECT_NEAR(body->pos().y(), 128 + 60 * -1.2 * 0.5, 1e-9) << "straight ahead, up the card";

    card->setValue(1, -500);
    QMetaObject::invokeMethod(card.get(), "frameChanged", Q_ARG(int, 100));
    // Opposite tracks turn in place: rotation 3 × 60 × 0.5 = 90 degrees, while the position stays
    // at the centre.
    EXPECT_NEAR(body->rotation(), 3.0 * 60 * 0.5, 1e-9) << "turning on the spot";
    EXPECT_NEAR(body->pos().x(), 128, 1e-9);
    EXPECT_NEAR(body->pos().y(), 128, 1e-9);
}

class MusicCard : public ::testing::Test
{
protected:
    // Members are initialised in declaration order, so the scene exists before mouse takes it and
    // the card before the spy watches it; the scene then owns the card.
    MusicCard() : card(new SoundActionBlock), mouse(scene), checkpoints(card, &Block::undoCheckpoint)
    {
        scene.addItem(card);
    }

    // Centre of the cell of a column and a note.
    static QPointF cell(int column, int note)
    {
        // Cells are 37 pixels apart from x 17 and y 60, and notes count up from the bottom row, so
        // note 4 is the top row. Adding 18 lands near the centre of the cell: cell(1, 3) is (72,
        // 115).
        return QPointF(17 + 37 * column + 18, 60 + 37 * (4 - note) + 18);
    }

    QGraphicsScene scene;
    SoundActionBlock* card;
    SceneMouse mouse;
    QSignalSpy checkpoints;
};

TEST_F(MusicCard, ClicksCycleShortLongRest)
{
    QVector<int> column0;
    // A value holds the duration in its high byte and the note in its low byte, with note 5 as a
    // rest; the default 259 is 0x103, a short note 3. Clicking the same note goes from short 0x103
    // to long 0x203 to the rest 0x205. A note clicked on a rest starts short (0x102), and clicking
    // a different note keeps the long duration (0x202 to 0x200).
    for (const QPointF& pos : {cell(0, 3), cell(0, 3), cell(0, 2), cell(0, 2), cell(0, 0)}) {
        mouse.click(pos);
        column0.append(card->getValue(0));
    }
    EXPECT_EQ(column0, QVector<int>({515, 517, 258, 514, 512}));
    EXPECT_EQ(checkpoints.count(), 5);
}

TEST_F(MusicCard, DragPaintsAMelodyInOneUndoStep)
{
    mouse.press(cell(0, 0));
    mouse.move(cell(1, 0));
    mouse.move(cell(2, 1));
    mouse.move(QPointF(140, 245.5)); // the bottom edge is outside the grid
    mouse.move(cell(3, 4));
    // While the button is held, no checkpoint is emitted; the single one comes on release.
    EXPECT_EQ(checkpoints.count(), 0);
    mouse.release(cell(3, 4));
    EXPECT_EQ(checkpoints.count(), 1);
    QVector<int> tune;
    for (unsigned i = 0; i < 6; ++i)
        tune.append(card->getValue(i));
    // Each visited column takes the dragged note but keeps its own duration. Column 2 was 515
    // (long note 3) and becomes 513 (long note 1), column 3 goes from 258 to 260, and columns 4
    // and 5 are never reached, so they keep 257 and 514.
    EXPECT_EQ(tune, QVector<int>({256, 256, 513, 260, 257, 514})) << "durations stay while dragging";
}

TEST_F(MusicCard, GridHitTest)
{
    struct Case
    {
        QPointF pos;
        bool inside;
        unsigned column;
        unsigned note;
    };
    // The grid includes x 17 and 237 and y 60, but not 237.1, 16.9, 59.9 or y 245. The points
    // 53.9, 96.9 and 54, 97 lie on either side of the corner where column 0 meets column 1 and the
    // top row meets note 3.
    const Case cases[] = {
        {{17, 60}, true, 0, 4},      {{237, 244.9}, true, 5, 0}, {{53.9, 96.9}, true, 0, 4},
        {{54, 97}, true, 1, 3},      {{100, 245}, false, 0, 0},  {{16.9, 100}, false, 0, 0},
        {{237.1, 100}, false, 0, 0}, {{100, 59.9}, false, 0, 0},
    };
    for (const Case& c : cases) {
        // ok starts as the opposite of the expected answer, so the check fails unless
        // idxAndValFromPos writes it.
        bool ok = !c.inside;
        unsigned column = 0, note = 0;
        card->idxAndValFromPos(c.pos, &ok, column, note);
        EXPECT_EQ(ok, c.inside) << c.pos.x() << "," << c.pos.y();
        if (c.inside) {
            EXPECT_EQ(column, c.column) << c.pos.x() << "," << c.pos.y();
            EXPECT_EQ(note, c.note) << c.pos.x() << "," << c.pos.y();
        }
    }
}

TEST_F(MusicCard, PressOutsideTheGridChangesNoNote)
{
    mouse.click(QPointF(100, 30));
    mouse.click(QPointF(100, 250));
    // The expected words are the default tune's packing: notes 3, 4, 3, 2, 1, 2 as base-6 digits
    // and durations 1, 1, 2, 1, 1, 2 as base-3 digits, with the first column most significant.
    EXPECT_EQ(card->getValuesCompressed(), QVector<quint16>({3 * 7776 + 4 * 1296 + 3 * 216 + 2 * 36 + 6 + 2,
                                                             243 + 81 + 2 * 27 + 9 + 3 + 2}));
    EXPECT_EQ(checkpoints.count(), 0);
}

TEST_F(MusicCard, NoteAndDurationSettersKeepTheColumnValid)
{
    QSignalSpy changes(card, &Block::contentChanged);
    // Each of these is refused without a change: column 6 and note 6 do not exist, nor do column
    // 100 or durations 3 and 0.
    card->setNote(6, 1);
    card->setNote(0, 6);
    card->setDuration(100, 2);
    card->setDuration(1, 3);
    card->setDuration(1, 0);
    EXPECT_EQ(changes.count(), 0);
    // Note 5 on column 0 keeps its short duration, so 259 (0x103) becomes 261 (0x105); column 1
    // goes from 260 (0x104) to 516 (0x204).
    card->setNote(0, 5);
    card->setDuration(1, 2);
    EXPECT_EQ(card->getValue(0), 261);
    EXPECT_EQ(card->getValue(1), 516);
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(MusicCard, PaintsNotesAndRests)
{
    card->setValue(0, 0x0104); // short top note: a black disc
    card->setValue(1, 0x0204); // long top note: a white disc with a black ring
    card->setValue(2, 0x0205); // rest: nothing
    // At scale 1.0 the image is the full 256 pixels square, so the points from cell() are image
    // pixels.
    const QImage image = card->image(1.0);
    EXPECT_EQ(image.pixelColor(cell(0, 4).toPoint()), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(cell(1, 4).toPoint()), QColor(Qt::white));
    // A rest leaves its whole column unpainted, as checked here at the top row and the bottom row.
    EXPECT_EQ(image.pixelColor(cell(2, 4).toPoint()), QColor(Qt::lightGray));
    EXPECT_EQ(image.pixelColor(cell(2, 0).toPoint()), QColor(Qt::lightGray));
}

class TimerCard : public ::testing::Test
{
protected:
    TimerCard() : card(new TimerActionBlock), mouse(scene), checkpoints(card, &Block::undoCheckpoint)
    {
        scene.addItem(card);
    }

    QGraphicsScene scene;
    TimerActionBlock* card;
    SceneMouse mouse;
    QSignalSpy checkpoints;
};

TEST_F(TimerCard, DialPositions)
{
    struct Case
    {
        QPointF pos;
        bool inside;
        unsigned duration;
    };
    // The cases put the dial's centre at (128, 136) with radius 70 (198 is inside, 198.1 is not).
    // The angle runs clockwise from straight up at 1000 per quarter turn: right is 1000, down 2000
    // and left 3000. Just left of the top gives 4000 and just right of it gives 0, and (163, 101),
    // at 45 degrees, gives 500.
    const Case cases[] = {
        {{178, 136}, true, 1000}, {{128, 180}, true, 2000}, {{78, 136}, true, 3000}, {{128, 100}, true, 0},
        {{127, 70}, true, 4000},  {{129, 70}, true, 0},     {{163, 101}, true, 500}, {{128, 220}, false, 0},
        {{198.1, 136}, false, 0}, {{198, 136}, true, 1000},
    };
    for (const Case& c : cases) {
        // ok starts as the opposite of the expected answer, so durationFromPos has to write it.
        bool ok = !c.inside;
        EXPECT_EQ(card->durationFromPos(c.pos, &ok), c.duration) << c.pos.x() << "," << c.pos.y();
        EXPECT_EQ(ok, c.inside) << c.pos.x() << "," << c.pos.y();
    }
}

TEST_F(TimerCard, DialDragIsOneUndoStep)
{
    mouse.press(QPointF(178, 136));
    EXPECT_EQ(card->getValue(0), 1000);
    mouse.move(QPointF(128, 180));
    // A move off the dial keeps the last value instead of setting one.
    mouse.move(QPointF(128, 240)); // off the dial: kept
    EXPECT_EQ(card->getValue(0), 2000);
    mouse.move(QPointF(78, 136));
    EXPECT_EQ(checkpoints.count(), 0);
    mouse.release(QPointF(78, 136));
    EXPECT_EQ(card->getValue(0), 3000);
    // The timer packs its one value as it is.
    EXPECT_EQ(card->getValuesCompressed(), QVector<quint16>{3000});
    EXPECT_EQ(checkpoints.count(), 1);

    mouse.click(QPointF(78, 136));
    EXPECT_EQ(checkpoints.count(), 1) << "a click on the current duration";
    // (128, 220) is 84 from the dial centre, outside the dial, so the dial does not take the
    // press.
    mouse.click(QPointF(128, 220));
    EXPECT_EQ(card->getValue(0), 3000) << "a press below the dial goes to the card";
    EXPECT_EQ(checkpoints.count(), 1);
}

TEST_F(TimerCard, PaintsTheDuration)
{
    // upperRight lies in the first quarter turn clockwise from the top and lowerLeft in the third,
    // so a duration of 1000 covers only upperRight.
    const QPoint upperRight(150, 105), lowerLeft(100, 165);
    card->setValue(0, 1000);
    // Just set, the run-down starts at the full quarter turn, drawn in red over the blue pie.
    const QImage running = card->image(1.0);
    EXPECT_EQ(running.pixelColor(upperRight), QColor(Qt::red));
    EXPECT_EQ(running.pixelColor(lowerLeft), QColor(Qt::white)) << "the rest of the dial";

    card->setValue(0, 0);
    EXPECT_EQ(card->image(1.0).pixelColor(upperRight), QColor(Qt::white)) << "no pie for no time";
}

} // namespace
