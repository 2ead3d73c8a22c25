/*
 * Tests the shared Style colour tables and SVG pixmap loading, the three-state
 * GeometryShapeButton, and the plus, cross and block-removal buttons. Buttons are either put in a
 * scene and clicked through SceneMouse, with spies on stateChanged or clicked, or painted straight
 * into a transparent QImage whose pixels are then read. Style keeps a current colour index across
 * calls, so the test that changes it sets it back to 0 at its end.
 */
#include "AddRemoveButton.h"
#include "GeometryShapeButton.h"
#include "RemoveBlockButton.h"
#include "SceneMouse.h"
#include "Style.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <gtest/gtest.h>

using namespace Velkor::RovixPivra;

namespace {

TEST(Style, ColourSchemes)
{
    // Six schemes; state uses one colour in scheme 0 and another in schemes 1 to 5.
    EXPECT_EQ(Style::blockColorsCount(), 6u);
    EXPECT_EQ(Style::blockColor("state", 0), QColor(0, 218, 3));
    for (unsigned k = 1; k < 6; ++k)
        EXPECT_EQ(Style::blockColor("state", k), QColor(122, 204, 0)) << k;
    EXPECT_EQ(Style::blockColor("event", 3), QColor(255, 215, 0));
    EXPECT_EQ(Style::blockColor("action", 5), QColor(56, 142, 142));
    EXPECT_EQ(Style::blockColor("foo", 1), QColor(159, 182, 205)) << "any other type is an action";
    EXPECT_EQ(Style::blockColor("Event", 0), Style::blockColor("action", 0)) << "types compare exactly";
}

TEST(Style, CurrentSchemeIgnoresIndexesPastTheEnd)
{
    EXPECT_EQ(Style::blockCurrentColor("event"), QColor(246, 135, 31));
    // The current index is shared by all callers; 6 equals the scheme count, so it is out of range
    // and scheme 2 stays current.
    Style::blockSetCurrentColorIndex(2);
    EXPECT_EQ(Style::blockCurrentColor("event"), QColor(67, 205, 128));
    Style::blockSetCurrentColorIndex(6);
    EXPECT_EQ(Style::blockCurrentColor("event"), QColor(67, 205, 128));
    // Set back to 0 so later tests see the default scheme.
    Style::blockSetCurrentColorIndex(0);
    EXPECT_EQ(Style::blockCurrentColor("action"), QColor(0, 150, 219));
}

TEST(Style, PixmapFromSvg)
{
    QTemporaryFile svg;
    ASSERT_TRUE(svg.open());
    // The picture is 10 by 10 with its left half red; drawn at 40 pixels the red covers x 0 to 19,
    // so x 10 is red and x 30 is empty.
    svg.write("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10' viewBox='0 0 10 10'>"
              "<rect x='0' y='0' width='5' height='10' fill='#ff0000'/></svg>");
    svg.close();
    const QImage drawn = pixmapFromSVG(svg.fileName(), 40).toImage();
    EXPECT_EQ(drawn.size(), QSize(40, 40));
    EXPECT_EQ(drawn.pixelColor(10, 20), QColor(255, 0, 0)) << "the picture is scaled to the pixmap";
    EXPECT_EQ(qAlpha(drawn.pixel(30, 20)), 0);

    // Neither a missing file nor this C++ source is an SVG; the pixmap still has the asked size
    // and stays fully transparent.
    for (const QString& bad : {QString("/nonexistent/picture.svg"), QString(__FILE__)}) {
        const QImage empty = pixmapFromSVG(bad, 16).toImage();
        EXPECT_EQ(empty.size(), QSize(16, 16));
        EXPECT_EQ(qAlpha(empty.pixel(8, 8)), 0) << bad.toStdString();
    }
}

// A three-state button in a scene, clicked through the scene as a view would.
class ShapeButton : public ::testing::Test
{
protected:
    // The button starts with one gray state, and the two addState calls make three. The scene owns
    // the button from addItem on.
    ShapeButton()
        : button(new GeometryShapeButton(QRectF(0, 0, 40, 40), GeometryShapeButton::BUTTON_RECTANGLE, nullptr,
                                         Qt::gray, Qt::gray)),
          mouse(scene), changes(button, &GeometryShapeButton::stateChanged)
    {
        button->addState(Qt::red, Qt::black);
        button->addState(Qt::white, Qt::black);
        scene.addItem(button);
    }

    QVector<int> clickStates(int clicks)
    {
        QVector<int> states;
        for (int i = 0; i < clicks; ++i) {
            // (20, 20) is the centre of the 40 by 40 rectangle.
            mouse.click(QPointF(20, 20));
            states.append(button->getValue());
        }
        return states;
    }

    QGraphicsScene scene;
    GeometryShapeButton* button;
    SceneMouse mouse;
    QSignalSpy changes;
};

TEST_F(ShapeButton, ClicksCycleThroughAllStates)
{
    EXPECT_EQ(button->valuesCount(), 3);
    EXPECT_EQ(clickStates(4), QVector<int>({1, 2, 0, 1}));
    EXPECT_EQ(changes.count(), 4);
}

TEST_F(ShapeButton, LimitRestrictsTheCycle)
{
    button->setStateCountLimit(2);
    // With limit 2 only states 0 and 1 are cycled.
    EXPECT_EQ(clickStates(4), QVector<int>({1, 0, 1, 0}));
    button->setStateCountLimit(5);
    EXPECT_EQ(clickStates(3), QVector<int>({1, 2, 0})) << "a limit above the number of states is none";
}

TEST_F(ShapeButton, LoweringTheLimitMovesTheStateDown)
{
    button->setValue(2);
    // -1 leaves the state and emits nothing; limit 2 then moves state 2 down to 1, the highest
    // allowed, and emits once.
    button->setStateCountLimit(-1);
    EXPECT_EQ(button->getValue(), 2);
    EXPECT_EQ(changes.count(), 0);
    button->setStateCountLimit(2);
    EXPECT_EQ(button->getValue(), 1);
    EXPECT_EQ(changes.count(), 1);
    button->setStateCountLimit(2);
    EXPECT_EQ(changes.count(), 1) << "already within the limit";
}

TEST_F(ShapeButton, SetValueIgnoresMissingStatesAndEmitsNothing)
{
    // 3 is one past the last state and -1 and 100 are out of range, so each is ignored; even the
    // valid setValue afterwards emits no stateChanged.
    for (int bad : {3, -1, 100})
        button->setValue(bad);
    EXPECT_EQ(button->getValue(), 0);
    button->setValue(2);
    EXPECT_EQ(button->getValue(), 2);
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(ShapeButton, OnlyTheLeftButtonActs)
{
    mouse.click(QPointF(20, 20), Qt::RightButton);
    mouse.click(QPointF(20, 20), Qt::MiddleButton);
    EXPECT_EQ(button->getValue(), 0);
    EXPECT_EQ(changes.count(), 0);
}

TEST(ShapeButtonPaint, ShapesAndStateColours)
{
    struct Case
    {
        GeometryShapeButton::ButtonType type;
        QPointF inside;
        QPointF outside;
    };
    // Each shape in the rectangle (0, 0, 60, 60); a quarter ring is an arc of twice the rectangle.
    const Case cases[] = {
        {GeometryShapeButton::BUTTON_CIRCLE, {30, 30}, {4, 4}},
        {GeometryShapeButton::BUTTON_TRIANGLE, {30, 45}, {8, 10}},
        {GeometryShapeButton::BUTTON_RECTANGLE, {4, 30}, {70, 30}},
        {GeometryShapeButton::BUTTON_QUARTER_RING, {18, 18}, {55, 55}},
    };
    for (const Case& c : cases) {
        // A blue base state and a green state 1, so a green pixel shows the shape was filled with
        // the selected state's colour; the 80 by 80 image lets points past the 60-pixel rectangle
        // be checked.
        GeometryShapeButton button(QRectF(0, 0, 60, 60), c.type, nullptr, Qt::blue, Qt::blue);
        button.addState(Qt::green, Qt::black);
        button.setValue(1);
        QImage image(80, 80, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        button.paint(&painter, nullptr);
        painter.end();
        EXPECT_EQ(image.pixelColor(c.inside.toPoint()), QColor(Qt::green)) << c.type;
        EXPECT_EQ(qAlpha(image.pixel(c.outside.toPoint())), 0) << c.type;
    }
}

// The local scene takes ownership of button and deletes it when the function returns. A click
// counts only for a left press and release both inside the button.
template <typename Button>
void checkClickedOnlyOnReleaseInside(Button* button, const QPointF& inside, const QPointF& outside)
{
    QGraphicsScene scene;
    scene.addItem(button);
    SceneMouse mouse(scene);
    // Button::clicked is resolved per type, so the one template serves both button classes.
    QSignalSpy clicks(button, &Button::clicked);

    mouse.press(inside);
    EXPECT_EQ(clicks.count(), 0) << "a press alone is no click";
    mouse.release(inside);
    EXPECT_EQ(clicks.count(), 1);

    mouse.press(inside);
    mouse.move(outside);
    mouse.release(outside);
    EXPECT_EQ(clicks.count(), 1) << "released outside";

    mouse.click(inside, Qt::RightButton);
    EXPECT_EQ(clicks.count(), 1) << "right button";
}

TEST(RowButtons, ClickedOnlyOnReleaseInside)
{
    checkClickedOnlyOnReleaseInside(new AddRemoveButton(true), QPointF(32, 32), QPointF(80, 32));
    checkClickedOnlyOnReleaseInside(new AddRemoveButton(false), QPointF(2, 62), QPointF(65, 65));
    // RemoveBlockButton's bounding rectangle is 58 wide, so x 57 is just inside it and 59 just
    // outside.
    checkClickedOnlyOnReleaseInside(new RemoveBlockButton(), QPointF(57, 1), QPointF(59, 1));
}

TEST(RowButtons, Drawing)
{
    auto render = [](QGraphicsItem& item) {
        // The image takes the item's bounding size; the checked rectangles start at (0, 0), so
        // painting needs no offset.
        QImage image(item.boundingRect().size().toSize(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        item.paint(&painter, nullptr);
        return image;
    };
    AddRemoveButton add(true);
    AddRemoveButton remove(false);
    RemoveBlockButton removeBlock;
    EXPECT_EQ(add.boundingRect(), QRectF(0, 0, 64, 64));
    EXPECT_EQ(removeBlock.boundingRect(), QRectF(0, 0, 58, 58));

    const QImage plus = render(add);
    const QImage cross = render(remove);
    const QImage deleteCross = render(removeBlock);
    EXPECT_EQ(plus.pixelColor(32, 20), QColor(Qt::white)) << "the vertical stroke of the plus";
    // (22, 22) lies on a diagonal, off the plus, and shows the grey background; (32, 20) is on the
    // plus's vertical stroke but off the cross.
    EXPECT_EQ(plus.pixelColor(22, 22), QColor(170, 170, 170));
    EXPECT_EQ(cross.pixelColor(22, 22), QColor(Qt::white)) << "a diagonal of the cross";
    EXPECT_EQ(cross.pixelColor(32, 20), QColor(170, 170, 170));
    EXPECT_EQ(deleteCross.pixelColor(21, 21), QColor(170, 170, 170));
    EXPECT_EQ(deleteCross.pixelColor(29, 15), QColor(Qt::white));
}

} // namespace
