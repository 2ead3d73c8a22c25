#pragma once

#include "Block.h"

namespace Velkor {
namespace RovixPivra {

// A card that shows the robot body at its centre, seen from above (up) or with its wheels.
class BlockWithBody : public Block
{
    Q_OBJECT

public:
    BlockWithBody(const QString& type, const QString& name, bool up, QGraphicsItem* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;

protected:
    bool up;
    QColor bodyColor = Qt::white;
};

} // namespace RovixPivra
} // namespace Velkor
