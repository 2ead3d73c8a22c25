/*
 * Exercises EventActionsSet, a row holding an event card, a state card in advanced mode and up to
 * six action cards. It checks the row's layout, compressed content, duplicate hash, mode switching
 * and emptiness. It also covers the hover remove button, the error triangles and blink outline as
 * painted, and reading and writing its set element. Rows are built from Block::createBlock cards,
 * or placed in a QGraphicsScene when hover events must reach them. Painting is checked by
 * rendering the band into an image and sampling single pixels.
 */
#include "Block.h"
#include "EventActionsSet.h"
#include "ProgramFixture.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

namespace Velkor::RovixPivra::Test {
namespace {

Block* create(const char* name, bool advanced = false)
{
    // The advanced flag selects the card's advanced-mode form; no parent is given.
    return Block::createBlock(QString::fromLatin1(name), advanced, nullptr);
}

std::string text(const QPointF& p)
{
    // Formats a point for failure output, so mismatches show coordinates.
    return "(" + std::to_string(p.x()) + ", " + std::to_string(p.y()) + ")";
}

// One card of each action kind, filled into slots in this order.
const char* const sixActions[] = {"move", "colortop", "colorbottom", "sound", "timer", "setstate"};

struct GeometryCase
{
    const char* name;
    bool advanced;
    int actions;
    int row;
    qreal actionArea;
    QPointF deleteButton;
    QPointF addButton;
    qreal basicWidth;
    qreal totalWidth;
};

TEST(Row, LayoutTable)
{
    // The delete button is 64 wide, so the band is 104 longer than its last slot.
    const GeometryCase cases[] = {
        {"empty", false, 0, 0, 416, {712, 40}, {324, 356}, 816, 816},
        {"empty advanced", true, 0, 0, 712, {1008, 40}, {620, 356}, 1112, 1112},
        {"one action opens a spare slot", false, 1, 0, 416, {712, 40}, {324, 356}, 816, 1112},
        {"five actions", false, 5, 1, 416, {1896, 40}, {324, 356}, 2000, 2296},
        {"six actions leave no spare slot", false, 6, 3, 416, {2192, 40}, {324, 356}, 2296, 2296},
        {"advanced with two actions", true, 2, 2, 712, {1304, 40}, {620, 356}, 1408, 1704},
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(c.name);
        EventActionsSet row(c.row, c.advanced);
        row.addEventBlock(create("button", c.advanced));
        for (int i = 0; i < c.actions; ++i)
            row.addActionBlock(create(sixActions[i], c.advanced), -1);
        // Rows stack 440 apart by their index.
        EXPECT_EQ(row.pos(), QPointF(0, 440 * c.row)) << text(row.pos());
        EXPECT_EQ(row.getEventBlock()->pos(), QPointF(40, 40));
        if (c.advanced) {
            EXPECT_EQ(row.getStateFilterBlock()->pos(), QPointF(336, 40));
        }
        // The column position is 80 left of the action area.
        EXPECT_EQ(row.getColumnPos(), c.actionArea - 80);
        EXPECT_EQ(row.getActionAreaXPos(), c.actionArea);
        for (int i = 0; i < c.actions; ++i)
            EXPECT_EQ(row.getActionBlock(i)->pos(), QPointF(c.actionArea + 296 * i, 40));
        EXPECT_EQ(row.getDeleteButtonPos(), c.deleteButton) << text(row.getDeleteButtonPos());
        // The add button stays 92 left of the action area, at y 356, whatever the card count.
        EXPECT_EQ(row.getAddButtonPos(), c.addButton) << text(row.getAddButtonPos());
        EXPECT_EQ(row.getBasicWidth(), c.basicWidth);
        EXPECT_EQ(row.getTotalWidth(), c.totalWidth);
        EXPECT_EQ(row.innerBoundingRect(), QRectF(0, 0, c.basicWidth, 336));
        // The bounding rectangle adds 20 on each side, 4 above and 50 below the 336 high band.
        EXPECT_EQ(row.boundingRect(), QRectF(-20, -4, c.totalWidth + 40, 390));
    }
}

TEST(Row, CompressedContent)
{
    EventActionsSet full(2, true);
    full.addEventBlock(create("button", true));
    for (const char* name : sixActions)
        full.addActionBlock(create(name, true), -1);
    // Five fixed values come first, then each card's compressed values in order: event, state
    // card, actions.
    QVector<quint16> expected{2, 8, 0x9871, 0xcba0, 0x00d0};
    expected += full.getEventBlock()->getValuesCompressed();
    expected += full.getStateFilterBlock()->getValuesCompressed();
    for (int i = 0; i < 6; ++i)
        expected += full.getActionBlock(i)->getValuesCompressed();
    EXPECT_EQ(full.getContentCompressed(), expected);

    EventActionsSet simple(0, false);
    simple.addEventBlock(create("button"));
    simple.addActionBlock(create("move"), -1);
    EXPECT_EQ(simple.getContentCompressed(), (QVector<quint16>{0, 2, 0x81, 0, 0, 2570}));

    // A row lacking either its event or any action has no compressed content.
    EventActionsSet eventOnly(0, false);
    eventOnly.addEventBlock(create("button"));
    EXPECT_TRUE(eventOnly.getContentCompressed().isEmpty());
    EventActionsSet actionOnly(0, false);
    actionOnly.addActionBlock(create("move"), -1);
    EXPECT_TRUE(actionOnly.getContentCompressed().isEmpty());
}

TEST(Row, DuplicateKeyIgnoresActionsOnly)
{
    EventActionsSet a(0, true);
    EventActionsSet b(1, true);
    a.addEventBlock(create("button", true));
    b.addEventBlock(create("button", true));
    a.addActionBlock(create("move"), -1);
    b.addActionBlock(create("sound"), -1);
    // The hash covers the event and state filter only. Different actions leave it equal, while a
    // changed state or event value, or a replaced event card, makes it differ.
    EXPECT_EQ(a.getEventAndStateFilterHash(), b.getEventAndStateFilterHash());

    Block* filter = b.getStateFilterBlock();
    filter->setValue(0, 1);
    EXPECT_NE(a.getEventAndStateFilterHash(), b.getEventAndStateFilterHash());
    // Setting the filter value back to 0 restores equality, so the hash follows current values.
    filter->setValue(0, 0);
    EXPECT_EQ(a.getEventAndStateFilterHash(), b.getEventAndStateFilterHash());
    b.getEventBlock()->setValue(1, 1);
    EXPECT_NE(a.getEventAndStateFilterHash(), b.getEventAndStateFilterHash());
    Block* event = create("button", true);
    event->setValue(2, 1);
    b.addEventBlock(event);
    EXPECT_NE(a.getEventAndStateFilterHash(), b.getEventAndStateFilterHash());
}

TEST(Row, LeavingAdvancedModeRemovesAdvancedCards)
{
    EventActionsSet row(0, true);
    row.addEventBlock(create("timeout", true));
    row.addActionBlock(create("timer", true), -1);
    row.addActionBlock(create("move", true), -1);
    // Setting advanced on a row already in that mode leaves the timeout event and both actions in
    // place.
    row.setAdvanced(true);
    EXPECT_TRUE(row.hasEventBlock());
    EXPECT_EQ(row.actionBlocksCount(), 2);

    // Leaving advanced mode drops the timeout event, the timer action and the state card; move
    // shifts to the first slot at 416.
    row.setAdvanced(false);
    EXPECT_FALSE(row.hasEventBlock());
    EXPECT_EQ(row.getStateFilterBlock(), nullptr);
    ASSERT_EQ(row.actionBlocksCount(), 1);
    EXPECT_EQ(row.getActionBlock(0)->getName(), "move");
    EXPECT_EQ(row.getActionBlock(0)->pos(), QPointF(416, 40));

    // Returning to advanced mode gives the row a statefilter card again.
    row.setAdvanced(true);
    ASSERT_NE(row.getStateFilterBlock(), nullptr);
    EXPECT_EQ(row.getStateFilterBlock()->getName(), "statefilter");
}

TEST(Row, EmptinessCountsAStateFilterWithAValue)
{
    EventActionsSet row(0, true);
    EXPECT_TRUE(row.isEmpty());
    EXPECT_FALSE(row.isAnyAdvancedFeature());
    // An advanced row's state card makes the row non-empty only once one of its values is set;
    // resetSet clears that value but keeps the card.
    row.getStateFilterBlock()->setValue(3, 2);
    EXPECT_FALSE(row.isEmpty());
    EXPECT_TRUE(row.isAnyAdvancedFeature());
    row.resetSet();
    EXPECT_TRUE(row.isEmpty());
    EXPECT_NE(row.getStateFilterBlock(), nullptr);
}

// index is as getHoveredBlockIndex reports it, -2 over the event card; button is where the remove
// button then appears.
struct HoverCase
{
    QPoint pointer;
    int index; // -1 hidden
    QPointF button;
};

TEST(Row, RemoveCardButtonFollowsThePointer)
{
    QGraphicsScene scene;
    // The QGraphicsScene takes ownership of the row and lets sendEvent deliver hover events to it.
    auto* row = new EventActionsSet(0, false);
    scene.addItem(row);
    row->addEventBlock(create("button"));
    row->addActionBlock(create("move"), -1);
    row->addActionBlock(create("colortop"), -1);

    // The event card answers over x 40 to 327 and y 8 to 295, action 0 over x 416 to 703 and
    // action 1 from 712. The gap at 704, the space at 380 and the point at 1008 show no button.
    // The button sits 224 right of the card's left edge, at y 8.
    const HoverCase cases[] = {
        {{40, 100}, -2, {264, 8}}, {{327, 100}, -2, {264, 8}}, {{328, 100}, -1, {}},
        {{100, 7}, -1, {}},        {{100, 8}, -2, {264, 8}},   {{100, 295}, -2, {264, 8}},
        {{100, 296}, -1, {}},      {{416, 100}, 0, {640, 8}},  {{703, 100}, 0, {640, 8}},
        {{704, 100}, -1, {}},      {{712, 100}, 1, {936, 8}},  {{999, 100}, 1, {936, 8}},
        {{1008, 100}, -1, {}},     {{380, 100}, -1, {}},
    };
    for (const HoverCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.pointer.x()) + "," + std::to_string(c.pointer.y()));
        QGraphicsSceneHoverEvent event(QEvent::GraphicsSceneHoverMove);
        event.setPos(c.pointer);
        scene.sendEvent(row, &event);
        EXPECT_EQ(row->getHoveredBlockIndex(), c.index);
        EXPECT_EQ(row->isRemoveBlockButtonShown(), c.index != -1);
        if (c.index != -1) {
            EXPECT_EQ(row->getRemoveBlockButtonPos(), c.button) << text(row->getRemoveBlockButtonPos());
        }
    }

    QSignalSpy changed(row, &EventActionsSet::contentChanged);
    QSignalSpy checkpoint(row, &EventActionsSet::undoCheckpoint);
    QGraphicsSceneHoverEvent over(QEvent::GraphicsSceneHoverMove);
    // x 720 is over action 1, colortop, so the click must remove it and leave move.
    over.setPos(QPointF(720, 100));
    scene.sendEvent(row, &over);
    row->removeBlockClicked();
    ASSERT_EQ(row->actionBlocksCount(), 1);
    EXPECT_EQ(row->getActionBlock(0)->getName(), "move");
    // One removal emits exactly one contentChanged and one undoCheckpoint, and leaves the row
    // selected.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(checkpoint.count(), 1);
    EXPECT_TRUE(row->isSelected());
}

TEST(Row, NoRemoveCardButtonOverTheStateFilter)
{
    QGraphicsScene scene;
    auto* row = new EventActionsSet(0, true);
    scene.addItem(row);
    row->addEventBlock(create("button", true));
    QGraphicsSceneHoverEvent event(QEvent::GraphicsSceneHoverMove);
    // x 450 lies over the state card, placed at 336 in advanced rows.
    event.setPos(QPointF(450, 100));
    scene.sendEvent(row, &event);
    EXPECT_FALSE(row->isRemoveBlockButtonShown());
}

// The band as painted, without the cards, in row coordinates shifted by the
// bounding rectangle's margin.
QImage paintBand(EventActionsSet& row)
{
    const QRectF bounds = row.boundingRect();
    QImage image(bounds.size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Translating by the negative top-left maps row point (x, y) to pixel (x + 20, y + 4), the
    // margins of the bounding rectangle.
    painter.translate(-bounds.topLeft());
    QStyleOptionGraphicsItem option;
    // QGraphicsItem::paint draws only the row itself; its cards are child items and stay out of
    // the image.
    row.paint(&painter, &option, nullptr);
    return image;
}

TEST(Row, ErrorTriangleSitsUnderTheMissingSlot)
{
    const QRgb mark = QColor(Qt::red).lighter(150).rgba();
    // Just below the apex of each possible triangle: (168, 356) and (544, 356).
    const QPoint underEvent(168 + 20, 376 + 4);
    const QPoint underAction(544 + 20, 376 + 4);
    const struct
    {
        Compiler::ErrorType type;
        bool atEvent;
        bool atAction;
    } cases[] = {
        {Compiler::NoError, false, false},
        {Compiler::MissingEvent, true, false},
        {Compiler::MissingAction, false, true},
        {Compiler::DuplicateEvent, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        EventActionsSet row(0, false);
        // The error type alone decides the triangle: a missing event draws it under the event
        // slot, a missing action under the first action slot, and a duplicate or no error draws
        // none.
        row.setErrorType(c.type);
        const QImage image = paintBand(row);
        EXPECT_EQ(image.pixel(underEvent) == mark, c.atEvent);
        EXPECT_EQ(image.pixel(underAction) == mark, c.atAction);
    }
}

TEST(Row, BlinkOutlinesTheBandForItsTimer)
{
    // Just left of the band, inside the 8 wide outline.
    const QPoint outline(20 - 2, 4 + 168);
    EventActionsSet row(0, false);
    EXPECT_EQ(qAlpha(paintBand(row).pixel(outline)), 0);

    // blink starts a 300 ms timer owned by the row and shows a yellow outline until it fires.
    row.blink();
    EXPECT_TRUE(row.isBlinking());
    auto* timer = row.findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 300);
    EXPECT_EQ(paintBand(row).pixel(outline), QColor("#f5e800").rgba());
    // While blinking, a duplicate-event error turns the outline red; the error is cleared again so
    // the last check depends on blinking alone.
    row.setErrorType(Compiler::DuplicateEvent);
    EXPECT_EQ(paintBand(row).pixel(outline), QColor(Qt::red).rgba());
    row.setErrorType(Compiler::NoError);

    // Emitting timeout directly ends the blink without waiting 300 ms.
    QMetaObject::invokeMethod(timer, "timeout");
    EXPECT_FALSE(row.isBlinking());
    EXPECT_EQ(qAlpha(paintBand(row).pixel(outline)), 0);
}

QDomElement parse(QDomDocument& document, const QString& text)
{
    // The parse result is not checked; malformed text gives a null element.
    document.setContent(text);
    return document.documentElement();
}

TEST(Row, ReadingASetElement)
{
    struct Case
    {
        const char* name;
        QString xml;
        QStringList cardsRead; // event (or "-"), then actions
        const char* warning;   // a regular expression, empty for none
    };
    // Reading stops at the first card that cannot be created or has an unknown type, with one
    // warning giving its line. Two move actions from a file are both kept, and an event-typed move
    // is filed as an action by its name.
    const Case cases[] = {
        {"unknown card stops reading",
         "<set>\n <block type=\"event\" name=\"clap\"/>\n <block type=\"action\" name=\"bogus\"/>\n"
         " <block type=\"action\" name=\"move\"/>\n</set>",
         {"clap"},
         "^Error in XML source file at 3:\\d+: cannot create block bogus$"},
        {"unknown type stops reading",
         "<set>\n <block type=\"action\" name=\"move\"/>\n <block type=\"gadget\" name=\"sound\"/>\n</set>",
         {"-", "move"},
         "^Error in XML source file at 3:\\d+: unknown block type gadget$"},
        {"duplicate actions from a file stay",
         "<set><block type=\"action\" name=\"move\" value0=\"50\"/>"
         "<block type=\"action\" name=\"move\" value0=\"100\"/></set>",
         {"-", "move", "move"},
         ""},
        {"a card is filed by its own kind",
         "<set><block type=\"event\" name=\"move\"/></set>",
         {"-", "move"},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture per case, so each case counts only its own warnings.
        WarningCapture warnings;
        QDomDocument document;
        EventActionsSet row(0, false);
        row.deserialize(parse(document, c.xml));
        QStringList read{row.hasEventBlock() ? row.getEventBlock()->getName() : QStringLiteral("-")};
        for (int i = 0; i < row.actionBlocksCount(); ++i)
            read.append(row.getActionBlock(i)->getName());
        EXPECT_EQ(read.join(',').toStdString(), c.cardsRead.join(',').toStdString());
        // An empty warning string means no warning is expected.
        if (*c.warning) {
            ASSERT_EQ(warnings.texts.size(), 1);
            EXPECT_TRUE(QRegularExpression(c.warning).match(warnings.texts.first()).hasMatch())
                << warnings.texts.first().toStdString();
        } else {
            EXPECT_TRUE(warnings.texts.isEmpty());
        }
    }
}

TEST(Row, SetElementRoundTrip)
{
    EventActionsSet row(0, true);
    Block* event = create("prox", true);
    event->setValue(3, 2);
    row.addEventBlock(event);
    row.getStateFilterBlock()->setValue(1, 1);
    Block* sound = create("sound");
    sound->setValue(0, 261);
    row.addActionBlock(sound, -1);
    // Inserted at index 0, so move comes before the sound added first.
    row.addActionBlock(create("move"), 0);

    QDomDocument document;
    const QDomElement element = row.serialize(document);
    EventActionsSet copy(0, true);
    copy.deserialize(element);
    QDomDocument again;
    const QDomElement copied = copy.serialize(again);
    // The elements are attached to their documents only after both reads, then both documents are
    // compared as text.
    document.appendChild(element);
    again.appendChild(copied);
    EXPECT_EQ(again.toString().toStdString(), document.toString().toStdString());
    EXPECT_EQ(copy.getActionBlock(0)->getName(), "move");
    EXPECT_EQ(copy.getActionBlock(1)->getValue(0), 261);
}

// The parts of a row as drawn, in drawing order: each card by name, every
// other item by its kind, with its place and whether it shows.
QStringList drawnParts(const EventActionsSet& row)
{
    QStringList parts;
    for (const QGraphicsItem* child : row.childItems()) {
        // typeid names vary by compiler, but both rows are listed in the same run, so the same
        // item kinds give equal text.
        const auto* card = dynamic_cast<const Block*>(child);
        parts << QStringLiteral("%1 at %2,%3%4")
                     .arg(card ? card->getName() : QString::fromLatin1(typeid(*child).name()))
                     .arg(child->x())
                     .arg(child->y())
                     .arg(child->isVisible() ? QString() : QStringLiteral(" hidden"));
    }
    return parts;
}

// A row read from a set element holds and shows what a new row that reads
// the element holds and shows once it has deleted the cards it replaced.
TEST(Row, ReadFromAnElementAsANewRowReadingIt)
{
    const QString prox = event(QStringLiteral("prox"), {1, 2, 3, 0, 0, 0, 0, 900, 2500});
    const QString filter = stateFilter({1, 0, 2, 0});
    const QString move = action(QStringLiteral("move"), {100, -50});
    const QString bogus = action(QStringLiteral("bogus"));
    const struct
    {
        const char* name;
        bool advanced;
        QString xml;
    } cases[] = {
        {"advanced with a state card", true, set({prox, filter, move})},
        {"advanced without a state card", true, set({prox, move})},
        {"advanced, empty", true, set({})},
        {"advanced, reading stops before the state card", true, set({prox, bogus, filter, move})},
        {"simple with a state card", false, set({prox, filter, move})},
        {"simple", false, set({prox, move})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WarningCapture warnings;
        QDomDocument document;
        const QDomElement element = parse(document, c.xml);
        EventActionsSet reading(3, c.advanced);
        reading.deserialize(element);
        // Processing deferred deletions removes any card the reading row scheduled with
        // deleteLater before its children are listed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The built row is held by a unique_ptr, which deletes it at the end of the case.
        const std::unique_ptr<EventActionsSet> built(EventActionsSet::fromElement(3, c.advanced, element));

        EXPECT_EQ(drawnParts(*built).join('\n').toStdString(), drawnParts(reading).join('\n').toStdString());
        EXPECT_EQ(built->snapshotText().toStdString(), reading.snapshotText().toStdString());
        EXPECT_EQ(built->pos(), reading.pos());
        EXPECT_EQ(built->boundingRect(), reading.boundingRect());
        EXPECT_EQ(built->getTotalWidth(), reading.getTotalWidth());
        // Both reads happen under one capture, so a bogus card gives two warnings, one per read.
        EXPECT_EQ(warnings.texts.size(), c.xml.contains(QStringLiteral("bogus")) ? 2 : 0);
    }
}

} // namespace
} // namespace Velkor::RovixPivra::Test
