/*
 * Card for the button event, holding 22 shape buttons in one list: indices 0 to 4 are the robot's
 * four arrows and centre, 5 to 9 a remote's four arrows and centre, and 10 to 21 a twelve-key
 * keypad. In mode 0 each robot button keeps its own state. Modes 1 and 2 can be reached only on an
 * advanced card, and there the remote or keypad buttons act as one choice, the single-selection
 * slots clearing the others when one changes. Values 0 to 4 are the robot buttons, 5 the mode and
 * 6 the offset of the selected remote or keypad button.
 */
#include "ArrowButtonsEventBlock.h"

#include "ModeCircles.h"
#include "Style.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <cmath>

namespace Velkor {
namespace RovixPivra {

namespace {

// Inclusive index ranges into buttons; the order in which the constructor adds buttons must match
// them.
constexpr int arrowsFirst = 0;
constexpr int arrowsLast = 4;
constexpr int remoteFirst = 5;
constexpr int remoteLast = 9;
constexpr int keypadFirst = 10;
constexpr int keypadLast = 21;
// A quarter turn in radians, used to place buttons round a centre: k 0 above, 1 left, 2 below, 3
// right.
constexpr double quarterTurn = 1.57079633;

} // namespace

const QRectF ArrowButtonsEventBlock::buttonPoses[3] = {QRectF(32, 204, 40, 40), QRectF(108, 204, 40, 40),
                                                       QRectF(184, 204, 40, 40)};

ArrowButtonsEventBlock::ArrowButtonsEventBlock(bool advanced, QGraphicsItem* parent)
    : BlockWithButtons(QStringLiteral("event"), QStringLiteral("button"), true, parent), advanced(advanced)
{
    // Every button starts in the unused colours and gets an added red state; appending to buttons
    // gives it the next index.
    auto addButton = [this](const QRectF& rect, GeometryShapeButton::ButtonType shape) {
        auto* button = new GeometryShapeButton(rect, shape, this, Style::unusedButtonFillColor,
                                               Style::unusedButtonStrokeColor);
        button->addState(Qt::red, Qt::black);
        buttons.append(button);
        return button;
    };

    for (int k = 0; k < 4; ++k)
        addButton(QRectF(-25, -21.5, 50, 43), GeometryShapeButton::BUTTON_TRIANGLE)->setRotation(-90 * k);
    addButton(QRectF(-25, -25, 50, 50), GeometryShapeButton::BUTTON_CIRCLE);

    for (int k = 0; k < 4; ++k) {
        GeometryShapeButton* arrow =
            addButton(QRectF(-25, -25, 50, 50), GeometryShapeButton::BUTTON_QUARTER_RING);
        // The remote's arrows sit 54 from (128, 100), each turned a further quarter turn.
        arrow->setPos(128 - 54 * std::sin(k * quarterTurn), 100 - 54 * std::cos(k * quarterTurn));
        arrow->setRotation(45 - 90 * k);
    }
    GeometryShapeButton* remoteCentre =
        addButton(QRectF(-25, -25, 50, 50), GeometryShapeButton::BUTTON_CIRCLE);
    remoteCentre->setPos(128, 100);
    // The remote centre starts selected, like keypad key 0 below, so each choice begins with one
    // button set.
    remoteCentre->setValue(1);

    for (int key = 0; key < 12; ++key) {
        GeometryShapeButton* button = addButton(QRectF(0, 0, 48, 30), GeometryShapeButton::BUTTON_RECTANGLE);
        // Three columns and four rows: key 4 is column 1 and row 1, at (104, 60).
        button->setPos(40 + 64 * (key % 3), 12 + 48 * (key / 3));
        button->setValue(key == 0 ? 1 : 0);
    }

    // Only the robot buttons show until the mode changes.
    for (int i = remoteFirst; i <= keypadLast; ++i)
        buttons.at(i)->setVisible(false);

    // The single-selection slots must run before the row hears of the change.
    for (int i = remoteFirst; i <= remoteLast; ++i)
        connect(buttons.at(i), SIGNAL(stateChanged()), this, SLOT(ensureSingleRCArrowButtonSelected()));
    for (int i = keypadFirst; i <= keypadLast; ++i)
        connect(buttons.at(i), SIGNAL(stateChanged()), this, SLOT(ensureSingleRCKeypadButtonSelected()));
    for (GeometryShapeButton* button : buttons) {
        connect(button, &GeometryShapeButton::stateChanged, this, &Block::contentChanged);
        connect(button, &GeometryShapeButton::stateChanged, this, &Block::undoCheckpoint);
    }

    setButtonsPos(advanced);
}

int ArrowButtonsEventBlock::getValue(unsigned index) const
{
    // Robot button values read 0 outside mode 0, so states that are hidden are not reported.
    if (index <= arrowsLast)
        return mode == 0 ? buttons.at(int(index))->getValue() : 0;
    if (index == 5)
        return int(mode);
    if (index == 6) {
        // The offset within the remote or keypad range, or -1 when none is selected.
        if (mode == 1)
            return getSelectedRCArrowButton();
        if (mode == 2)
            return getSelectedRCKeypadButton();
    }
    return 0;
}

// Value 6 is applied only in the matching mode, so when loading, value 5 must be set first, which
// deserialize's index order gives.
void ArrowButtonsEventBlock::setValue(unsigned index, int value)
{
    if (index <= arrowsLast) {
        // Robot buttons are set through the base card whatever the mode.
        BlockWithButtons::setValue(index, value);
    } else if (index == 5) {
        setMode(unsigned(value));
    } else if (index == 6 && mode == 1) {
        // Offsets outside the range are ignored.
        if (value < 0 || value > remoteLast - remoteFirst)
            return;
        buttons.at(remoteFirst + value)->setValue(1);
        // Called directly, so there is no sender; the offset passed keeps this button set while
        // the rest of the range is cleared.
        ensureSingleRCArrowButtonSelected(value);
        emit contentChanged();
    } else if (index == 6 && mode == 2) {
        if (value < 0 || value > keypadLast - keypadFirst)
            return;
        buttons.at(keypadFirst + value)->setValue(1);
        ensureSingleRCKeypadButtonSelected(value);
        emit contentChanged();
    }
}

QVector<quint16> ArrowButtonsEventBlock::getValuesCompressed() const
{
    if (mode == 0) {
        // Mixed-radix packing with button 0 most significant: if each button had two states,
        // values 1, 0, 1, 0, 0 would pack to 20.
        quint32 packed = 0;
        for (int i = arrowsFirst; i <= arrowsLast; ++i)
            packed = packed * quint32(buttons.at(i)->valuesCount()) + quint32(buttons.at(i)->getValue());
        return {quint16(mode), quint16(packed & 0xffff)};
    }
    const int selected = mode == 1 ? getSelectedRCArrowButton() : getSelectedRCKeypadButton();
    // 0xffff stands for no selected button.
    return {quint16(mode), selected < 0 ? quint16(0xffff) : quint16(selected)};
}

void ArrowButtonsEventBlock::setAdvanced(bool advanced)
{
    // Back to the arrow buttons while the card can still change mode: a basic card has no other.
    if (!advanced)
        setMode(0);
    this->advanced = advanced;
    setButtonsPos(advanced);
    update();
}

void ArrowButtonsEventBlock::setMode(unsigned mode)
{
    // Refused on a basic card, for the current mode and for modes above 2.
    if (!advanced || mode == this->mode || mode > 2)
        return;
    this->mode = mode;
    // i >= keypadFirst covers the keypad up to the last button.
    for (int i = 0; i < buttons.size(); ++i) {
        const bool shown = (mode == 0 && i <= arrowsLast) ||
                           (mode == 1 && i >= remoteFirst && i <= remoteLast) ||
                           (mode == 2 && i >= keypadFirst);
        buttons.at(i)->setVisible(shown);
    }
    // Entering a mode with nothing selected selects the remote centre or keypad key 0.
    if (mode == 1 && firstSelected(remoteFirst, remoteLast) < 0)
        buttons.at(remoteLast)->setValue(1);
    if (mode == 2 && firstSelected(keypadFirst, keypadLast) < 0)
        buttons.at(keypadFirst)->setValue(1);
    update();
    emit contentChanged();
}

void ArrowButtonsEventBlock::setButtonsPos(bool advanced)
{
    // The advanced layout lifts the arrows to centre (128, 100) with radius 64, clear of the mode
    // circles below; the basic one centres them on the card at radius 70.
    const QPointF centre = advanced ? QPointF(128, 100) : QPointF(128, 128);
    const double r = advanced ? 64 : 70;
    for (int k = 0; k < 4; ++k)
        buttons.at(k)->setPos(centre.x() - r * std::sin(k * quarterTurn),
                              centre.y() - r * std::cos(k * quarterTurn));
    buttons.at(4)->setPos(centre);
}

int ArrowButtonsEventBlock::getSelectedRCArrowButton() const
{
    return firstSelected(remoteFirst, remoteLast);
}

int ArrowButtonsEventBlock::getSelectedRCKeypadButton() const
{
    return firstSelected(keypadFirst, keypadLast);
}

// Returns the offset of the first set button within first..last, or -1.
int ArrowButtonsEventBlock::firstSelected(int first, int last) const
{
    for (int i = first; i <= last; ++i)
        if (buttons.at(i)->getValue() != 0)
            return i - first;
    return -1;
}

void ArrowButtonsEventBlock::ensureSingleRCArrowButtonSelected(int current)
{
    ensureSingleSelected(remoteFirst, remoteLast, current);
}

void ArrowButtonsEventBlock::ensureSingleRCKeypadButtonSelected(int current)
{
    ensureSingleSelected(keypadFirst, keypadLast, current);
}

void ArrowButtonsEventBlock::ensureSingleSelected(int first, int last, int current)
{
    // The clicked button stays selected even when its click toggled it off.
    const QObject* clicked = sender();
    // From a button's signal current is -1 and matches no index, so every button but the sender is
    // cleared; called directly, the sender is null and the button at offset current is kept.
    for (int i = first; i <= last; ++i) {
        GeometryShapeButton* button = buttons.at(i);
        if (button == clicked)
            button->setValue(1);
        else if (i != current + first)
            button->setValue(0);
    }
}

void ArrowButtonsEventBlock::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    if (!advanced) {
        BlockWithButtons::paint(painter, option, widget);
        return;
    }
    // An advanced card paints its own white panel over the base card: a robot outline in mode 0, a
    // plain panel otherwise; 2880 sixteenths of a degree make a half circle.
    Block::paint(painter, option, widget);
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::white);
    if (mode == 0) {
        painter->drawChord(QRectF(18, 6, 220, 130), 0, 2880);
        painter->drawRoundedRect(QRectF(18, 65, 220, 127), 5, 5);
    } else {
        painter->drawRoundedRect(QRectF(18, 6, 220, 186), 5, 5);
    }
    ModeCircles::paint(painter, buttonPoses, mode);
}

void ArrowButtonsEventBlock::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Other presses go to Block, which can start dragging the card.
        const int circle = ModeCircles::at(buttonPoses, event->pos());
        if (circle >= 0) {
            setMode(unsigned(circle));
            emit undoCheckpoint();
            return;
        }
    }
    Block::mousePressEvent(event);
}

} // namespace RovixPivra
} // namespace Velkor
