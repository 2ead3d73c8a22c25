#pragma once

#include "Block.h"

namespace Velkor {
namespace RovixPivra {

// Plays a tune of six notes, edited on a grid: one column per note, one row per pitch.
class SoundActionBlock : public Block
{
    Q_OBJECT

public:
    explicit SoundActionBlock(QGraphicsItem* parent = nullptr);

    unsigned valuesCount() const override { return 6; }
    int getValue(unsigned index) const override;
    void setValue(unsigned index, int value) override;
    QVector<quint16> getValuesCompressed() const override;

    // Both ignore a column, note or duration the card does not have.
    void setNote(unsigned index, unsigned note);
    void setDuration(unsigned index, unsigned duration);
    void idxAndValFromPos(const QPointF& pos, bool* ok, unsigned& idx, unsigned& val) const;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;

private:
    // Pitch of each column, 0 to 4, or 5 for a rest.
    unsigned notes[6] = {3, 4, 3, 2, 1, 2};
    // 1 short, 2 long.
    unsigned durations[6] = {1, 1, 2, 1, 1, 2};
};

} // namespace RovixPivra
} // namespace Velkor
