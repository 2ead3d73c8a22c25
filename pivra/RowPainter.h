#pragma once

#include <QPointF>
#include <QString>

class QPainter;

namespace Velkor::RovixPivra {

class EventActionsSet;

// Draws a row's band as its layout, drag feedback, selection and error mark
// stand now: the background, the empty drop areas, the column, the row
// number and the marks. The cards draw themselves as the row's children.
class RowPainter
{
public:
    explicit RowPainter(const EventActionsSet& row);

    void paint(QPainter* painter) const;

private:
    void drawSpareSlot(QPainter* painter) const;
    void drawBand(QPainter* painter) const;
    void drawEventSlot(QPainter* painter) const;
    void drawColumn(QPainter* painter) const;
    void drawActionSlots(QPainter* painter) const;
    void drawRowNumber(QPainter* painter) const;
    void drawErrorMark(QPainter* painter) const;
    void drawBlockArea(QPainter* painter, const QString& type, const QPointF& pos, bool highlighted) const;
    void drawDropTarget(QPainter* painter, const QString& type, qreal x) const;

    const EventActionsSet& row;
    // Index into the row colour tables: 1 for a selected row.
    const int selected;
};

} // namespace Velkor::RovixPivra
