#pragma once

#include <QGraphicsObject>

namespace Velkor {
namespace RovixPivra {

// The plus (add a row) or cross (remove a row) button at the side of a row.
class AddRemoveButton : public QGraphicsObject
{
    Q_OBJECT

public:
    AddRemoveButton(bool add, QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;

signals:
    void clicked();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    bool add;
};

} // namespace RovixPivra
} // namespace Velkor
