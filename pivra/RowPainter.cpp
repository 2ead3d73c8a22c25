/*
 * Paints the background layer of one event-and-actions row: its band, empty drop slots, drag
 * feedback, the column dots, the row number and the error mark. Each drawing step reads widths,
 * drag state, error type and blinking from the row when it runs, but selection is read once, at
 * construction. paint runs the steps in a fixed order, so later shapes lie over earlier ones. Card
 * slots start one spacing in from the top, with the event slot at x equal to the spacing and
 * action slots one slot step apart after the column.
 */
#include "RowPainter.h"

#include "EventActionsSet.h"
#include "Style.h"

#include <QPainter>

#include <algorithm>

namespace Velkor::RovixPivra {

// Selection is read only here, so a painter keeps the colours of the selection state at the time
// it was made.
RowPainter::RowPainter(const EventActionsSet& row) : row(row), selected(row.isSelected() ? 1 : 0) {}

void RowPainter::paint(QPainter* painter) const
{
    painter->setRenderHint(QPainter::Antialiasing);
    // Drawn before the band so that the band hides the part of the dotted outline it overlaps.
    drawSpareSlot(painter);
    drawBand(painter);
    drawEventSlot(painter);
    drawColumn(painter);
    drawActionSlots(painter);
    drawRowNumber(painter);
    drawErrorMark(painter);
}

// The dotted slot to the right of a row with room for another action; the
// band covers the part of it that lies inside the band.
void RowPainter::drawSpareSlot(QPainter* painter) const
{
    if (row.actionBlocksCount() < 1)
        return;
    const int border = Style::blockDropAreaBorderWidth;
    painter->setBrush(Qt::NoBrush);
    painter->setPen(
        QPen(Style::eventActionsSetBackgroundColors[0], border, Qt::DotLine, Qt::RoundCap, Qt::RoundJoin));
    const qreal half = border / 2;
    painter->drawRoundedRect(QRectF(row.getTotalWidth() - EventActionsSet::slotStep() - half, half,
                                    EventActionsSet::slotStep(), EventActionsSet::bandHeight() - 2 * half),
                             Style::eventActionsSetCornerSize, Style::eventActionsSetCornerSize,
                             Qt::AbsoluteSize);
}

void RowPainter::drawBand(QPainter* painter) const
{
    const int outline = Style::eventActionsSetOutlineWidth;
    // A duplicate-event outline takes precedence over blinking, and a row that is neither gets no
    // outline.
    if (row.getErrorType() == Compiler::DuplicateEvent)
        painter->setPen(QPen(Style::eventActionsSetDuplicateOutlineColor, outline, Qt::SolidLine,
                             Qt::SquareCap, Qt::BevelJoin));
    else if (row.isBlinking())
        painter->setPen(QPen(Style::eventActionsSetBlinkOutlineColor, outline, Qt::SolidLine, Qt::SquareCap,
                             Qt::BevelJoin));
    else
        painter->setPen(Qt::NoPen);
    painter->setBrush(Style::eventActionsSetBackgroundColors[selected]);

    const int S = Style::blockSpacing;
    if (row.getDnDState() == EventActionsSet::DnDSet)
        // A row dragged over this one: the band widens into the spacing.
        painter->drawRoundedRect(
            QRectF(-S / 2, 0, int(row.getCurrentWidth()) + S, EventActionsSet::bandHeight()),
            Style::blockDropAreaBorderWidth, Style::blockDropAreaBorderWidth, Qt::AbsoluteSize);
    else
        painter->drawRoundedRect(QRectF(0, 0, row.getCurrentWidth(), EventActionsSet::bandHeight()),
                                 Style::eventActionsSetCornerSize, Style::eventActionsSetCornerSize,
                                 Qt::AbsoluteSize);
}

void RowPainter::drawEventSlot(QPainter* painter) const
{
    const int S = Style::blockSpacing;
    const bool eventDragged = row.getDnDState() == EventActionsSet::DnDEvent;
    // An empty event slot gets a dotted area, highlighted while an event is dragged over it. A
    // held event gets a drop plate only while one is dragged over it.
    if (!row.hasEventBlock())
        drawBlockArea(painter, QStringLiteral("event"), QPointF(S, S), eventDragged);
    else if (eventDragged)
        drawDropTarget(painter, QStringLiteral("event"), S);
}

// The two dots of the column between the event side and the actions.
void RowPainter::drawColumn(QPainter* painter) const
{
    const int C = Style::eventActionsSetColumnWidth;
    const int middle = EventActionsSet::bandHeight() / 2;
    painter->setPen(Qt::NoPen);
    painter->setBrush(Style::eventActionsSetForegroundColors[selected]);
    // Each dot is C across. The dots span middle - 2C to middle - C and middle + C to middle + 2C,
    // which leaves a gap of 2C centred on the band; with C = 4 and middle = 40 they cover 32..36
    // and 44..48.
    painter->drawEllipse(QRect(int(row.getColumnPos()), middle - 2 * C, C, C));
    painter->drawEllipse(QRect(int(row.getColumnPos()), middle + C, C, C));
}

void RowPainter::drawActionSlots(QPainter* painter) const
{
    const int S = Style::blockSpacing;
    const int n = row.actionBlocksCount();
    // The empty action area shows only when the row has no actions or has grown to its full width,
    // and never once the row holds the action limit.
    const bool spareOpen = n == 0 || row.getCurrentWidth() == row.getTotalWidth();
    if (spareOpen && n != Style::eventActionsSetActionLimit)
        drawBlockArea(painter, QStringLiteral("action"), QPointF(row.getActionAreaXPos(), S),
                      row.getDnDState() == EventActionsSet::DnDNewAction);

    if (row.getDnDState() == EventActionsSet::DnDMoveAction) {
        // The left edge of the first action slot. With the column at 100, C = 4 and S = 10, it is
        // 114, and drop index 2 with a slot step of 90 puts the plate at 294.
        const qreal firstAction = int(row.getColumnPos()) + Style::eventActionsSetColumnWidth + S;
        drawDropTarget(painter, QStringLiteral("action"),
                       firstAction + EventActionsSet::slotStep() * row.getDropIndex());
    }
}

void RowPainter::drawRowNumber(QPainter* painter) const
{
    const int S = Style::blockSpacing;
    const int box = Style::eventActionsSetNumberBoxSize;
    painter->setPen(Style::eventActionsSetForegroundColors[selected]);
    painter->setFont(QFont(QString::fromLatin1(Style::eventActionsSetNumberFontFamily),
                           Style::eventActionsSetNumberFontPointSize));
    // The box's bottom edge meets the card bottom at S + blockHeight. The text is right-aligned
    // inside it, and rows count from 1, so row 0 shows "1".
    painter->drawText(QRect(int(row.getCurrentWidth()) - S - box, S + Style::blockHeight - box, box, box),
                      Qt::AlignRight | Qt::AlignBottom, QStringLiteral("%0").arg(row.getRow() + 1));
}

// A small upward triangle under the slot of the missing card.
void RowPainter::drawErrorMark(QPainter* painter) const
{
    const int S = Style::blockSpacing;
    // Cards span S to S + blockHeight, so the apex sits one spacing plus the mark gap below the
    // card bottom.
    const qreal apexY = S + Style::blockHeight + S + Style::eventActionsSetErrorMarkGap;
    QPointF apex;
    if (row.getErrorType() == Compiler::MissingAction)
        apex = QPointF(row.getActionAreaXPos() + Style::blockWidth / 2, apexY);
    else if (row.getErrorType() == Compiler::MissingEvent)
        apex = QPointF(S + Style::blockWidth / 2, apexY);
    else
        return;
    const int halfWidth = Style::eventActionsSetErrorMarkHalfWidth;
    const int height = Style::eventActionsSetErrorMarkHeight;
    painter->setPen(Qt::NoPen);
    painter->setBrush(Style::eventActionsSetErrorMarkColor);
    const QPointF triangle[3] = {apex + QPointF(-halfWidth, height), apex, apex + QPointF(halfWidth, height)};
    painter->drawPolygon(triangle, 3);
}

void RowPainter::drawBlockArea(QPainter* painter, const QString& type, const QPointF& pos,
                               bool highlighted) const
{
    QColor color = Style::blockCurrentColor(type);
    const int border = Style::blockDropAreaBorderWidth;
    if (highlighted) {
        painter->setPen(QPen(color, border, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    } else {
        // An area that is not highlighted is drawn in a muted version of the card colour, with
        // saturation and value scaled by the style factors and value capped at 1.
        const qreal value = std::min(1.0, color.valueF() * Style::blockDropAreaValueFactor);
        color.setHsvF(color.hsvHueF(), color.hsvSaturationF() * Style::blockDropAreaSaturationFactor, value,
                      color.alphaF());
        painter->setPen(QPen(color, border, Qt::DotLine, Qt::RoundCap, Qt::RoundJoin));
    }
    painter->setBrush(Qt::transparent);
    // The outer edge of the pen covers exactly one card slot.
    painter->drawRoundedRect(QRectF(int(pos.x() + border / 2), int(pos.y() + border / 2),
                                    Style::blockWidth - border, Style::blockHeight - border),
                             border, border, Qt::AbsoluteSize);
}

// Where a dragged card would land over a card the row holds: a plate of the
// card's colour a little taller than the card.
void RowPainter::drawDropTarget(QPainter* painter, const QString& type, qreal x) const
{
    const int S = Style::blockSpacing;
    painter->setPen(Qt::NoPen);
    painter->setBrush(Style::blockCurrentColor(type));
    // The plate starts at S/2 and is S + blockHeight tall, so it extends S/2 beyond the card slot
    // both above and below.
    painter->drawRoundedRect(QRectF(x, S / 2, Style::blockWidth, S + Style::blockHeight),
                             Style::blockDropAreaBorderWidth, Style::blockDropAreaBorderWidth,
                             Qt::AbsoluteSize);
}

} // namespace Velkor::RovixPivra
