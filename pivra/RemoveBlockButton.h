#pragma once

#include <QGraphicsObject>

namespace Velkor {
namespace RovixPivra {

// The small delete button shown over the card under the pointer in a row.
class RemoveBlockButton : public QGraphicsObject
{
    Q_OBJECT

public:
    explicit RemoveBlockButton(QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;

signals:
    void clicked();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
};

} // namespace RovixPivra
} // namespace Velkor
