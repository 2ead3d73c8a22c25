#pragma once

#include "Block.h"

class QTimeLine;

namespace Velkor {
namespace RovixPivra {

// Starts the robot's timer for a duration set on a dial, up to four seconds.
class TimerActionBlock : public Block
{
    Q_OBJECT

public:
    explicit TimerActionBlock(QGraphicsItem* parent = nullptr);

    unsigned valuesCount() const override { return 1; }
    int getValue(unsigned index) const override;
    void setValue(unsigned index, int value) override;
    QVector<quint16> getValuesCompressed() const override;
    bool isAdvancedBlock() const override { return true; }

    void setDuration(unsigned duration);
    unsigned durationFromPos(const QPointF& pos, bool* ok = nullptr) const;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;

public slots:
    void frameChanged(int frame);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;

private:
    // In milliseconds; a new card reads 1, not 0, so that it differs from an unset value.
    unsigned duration = 1;
    QTimeLine* timeLine;
};

} // namespace RovixPivra
} // namespace Velkor
