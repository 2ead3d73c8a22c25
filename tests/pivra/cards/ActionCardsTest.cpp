#include "../SliderHandle.h"
#include "Block.h"
#include "SceneMouse.h"
#include "SoundActionBlock.h"
#include "TimerActionBlock.h"

#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace Velkor::RovixPivra;

namespace {

QList<QSlider*> slidersOf(Block* card)
{
    QList<QSlider*> sliders;
    for (QGraphicsItem* child : card->childItems())
        if (auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(child))
            sliders.append(qobject_cast<QSlider*>(proxy->widget()));
    return sliders;
}

// Drags a slider's handle with the mouse through the given values.
void dragSlider(QSlider* slider, std::initializer_list<int> positions)
{
    QTest::mousePress(slider, Qt::LeftButton, {}, sliderHandleAt(*slider, slider->value()));
    for (int position : positions) {
        // QTest's move would only place the cursor; a drag needs the button held.
        const QPoint at = sliderHandleAt(*slider, position);
        QMouseEvent move(QEvent::MouseMove, at, slider->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(slider, &move);
    }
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
    card->setValue(0, 120);
    card->setValue(1, -499);
    EXPECT_EQ(slidersOf(card.get()).at(0)->value(), 2);
    EXPECT_EQ(slidersOf(card.get()).at(1)->value(), -9);
    EXPECT_EQ(card->getValuesCompressed(), QVector<quint16>{(12 << 8) | 1});
    EXPECT_EQ(changes.count(), 2);
    card->setValue(0, 149);
    EXPECT_EQ(changes.count(), 2) << "the same slider position is no change";
    EXPECT_EQ(checkpoints.count(), 0);
}

TEST(MotorsCard, AnimationFollowsTheTargets)
{
    std::unique_ptr<Block> card(Block::createBlock("move", false, nullptr));
    QGraphicsItem* body = card->childItems().last();
    EXPECT_EQ(body->pos(), QPointF(128, 128));
    EXPECT_DOUBLE_EQ(body->scale(), 0.2);

    card->setValue(0, 500);
    card->setValue(1, 500);
    QMetaObject::invokeMethod(card.get(), "frameChanged", Q_ARG(int, 100));
    EXPECT_DOUBLE_EQ(body->rotation(), 0);
    EXPECT_NEAR(body->pos().y(), 128 + 60 * -1.2 * 0.5, 1e-9) << "straight ahead, up the card";

    card->setValue(1, -500);
    QMetaObject::invokeMethod(card.get(), "frameChanged", Q_ARG(int, 100));
    EXPECT_NEAR(body->rotation(), 3.0 * 60 * 0.5, 1e-9) << "turning on the spot";
    EXPECT_NEAR(body->pos().x(), 128, 1e-9);
    EXPECT_NEAR(body->pos().y(), 128, 1e-9);
}

class MusicCard : public ::testing::Test
{
protected:
    MusicCard() : card(new SoundActionBlock), mouse(scene), checkpoints(card, &Block::undoCheckpoint)
    {
        scene.addItem(card);
    }

    // Centre of the cell of a column and a note.
    static QPointF cell(int column, int note)
    {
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
    EXPECT_EQ(checkpoints.count(), 0);
    mouse.release(cell(3, 4));
    EXPECT_EQ(checkpoints.count(), 1);
    QVector<int> tune;
    for (unsigned i = 0; i < 6; ++i)
        tune.append(card->getValue(i));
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
    const Case cases[] = {
        {{17, 60}, true, 0, 4},      {{237, 244.9}, true, 5, 0}, {{53.9, 96.9}, true, 0, 4},
        {{54, 97}, true, 1, 3},      {{100, 245}, false, 0, 0},  {{16.9, 100}, false, 0, 0},
        {{237.1, 100}, false, 0, 0}, {{100, 59.9}, false, 0, 0},
    };
    for (const Case& c : cases) {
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
    EXPECT_EQ(card->getValuesCompressed(), QVector<quint16>({3 * 7776 + 4 * 1296 + 3 * 216 + 2 * 36 + 6 + 2,
                                                             243 + 81 + 2 * 27 + 9 + 3 + 2}));
    EXPECT_EQ(checkpoints.count(), 0);
}

TEST_F(MusicCard, NoteAndDurationSettersKeepTheColumnValid)
{
    QSignalSpy changes(card, &Block::contentChanged);
    card->setNote(6, 1);
    card->setNote(0, 6);
    card->setDuration(100, 2);
    card->setDuration(1, 3);
    card->setDuration(1, 0);
    EXPECT_EQ(changes.count(), 0);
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
    const QImage image = card->image(1.0);
    EXPECT_EQ(image.pixelColor(cell(0, 4).toPoint()), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(cell(1, 4).toPoint()), QColor(Qt::white));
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
    const Case cases[] = {
        {{178, 136}, true, 1000}, {{128, 180}, true, 2000}, {{78, 136}, true, 3000}, {{128, 100}, true, 0},
        {{127, 70}, true, 4000},  {{129, 70}, true, 0},     {{163, 101}, true, 500}, {{128, 220}, false, 0},
        {{198.1, 136}, false, 0}, {{198, 136}, true, 1000},
    };
    for (const Case& c : cases) {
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
    mouse.move(QPointF(128, 240)); // off the dial: kept
    EXPECT_EQ(card->getValue(0), 2000);
    mouse.move(QPointF(78, 136));
    EXPECT_EQ(checkpoints.count(), 0);
    mouse.release(QPointF(78, 136));
    EXPECT_EQ(card->getValue(0), 3000);
    EXPECT_EQ(card->getValuesCompressed(), QVector<quint16>{3000});
    EXPECT_EQ(checkpoints.count(), 1);

    mouse.click(QPointF(78, 136));
    EXPECT_EQ(checkpoints.count(), 1) << "a click on the current duration";
    mouse.click(QPointF(128, 220));
    EXPECT_EQ(card->getValue(0), 3000) << "a press below the dial goes to the card";
    EXPECT_EQ(checkpoints.count(), 1);
}

TEST_F(TimerCard, PaintsTheDuration)
{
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
