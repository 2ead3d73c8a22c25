#pragma once

#include <QColor>
#include <QDomDocument>
#include <QDomElement>
#include <QGraphicsObject>
#include <QImage>
#include <QVector>

class QMimeData;
class QStyleOptionGraphicsItem;

namespace Velkor {
namespace RovixPivra {

// One card of a row: an event, a state filter or an action. Rows, scene, compiler and files read and
// write a card only through its list of integer values, so they never need to know its class.
class Block : public QGraphicsObject
{
    Q_OBJECT

public:
    // The robot seen from above; several cards show it at their centre.
    class RovixBody : public QGraphicsItem
    {
    public:
        RovixBody(QGraphicsItem* parent, const QColor& bodyColor, int yShift, bool up);

        QRectF boundingRect() const override;
        void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                   QWidget* widget = nullptr) override;

        static void drawBody(QPainter* painter, int xShift, int yShift, bool up, const QColor& color);

        QColor bodyColor;
        int yShift;
        bool up;
    };

    Block(const QString& type, const QString& name, QGraphicsItem* parent = nullptr);

    static Block* createBlock(const QString& name, bool advanced = false, QGraphicsItem* parent = nullptr);
    // The slot of a row that takes the card of a "block" element: the kind
    // of card its name makes ("event", "state" or "action"), whatever its
    // "type" says. Empty when a row's reader refuses the element and reads
    // no further: its name makes no card, or its "type" is none of the three
    // kinds. The row's reader and the bounds of outside programs both file
    // cards by this, so that the bounds count what the reader builds.
    static QString rowSlotOf(const QDomElement& element);

    QString getType() const { return type; }
    QString getName() const { return name; }
    unsigned getNameAsUInt4() const;
    QString getTranslatedName() const;

    virtual unsigned valuesCount() const = 0;
    virtual int getValue(unsigned index) const = 0;
    virtual void setValue(unsigned index, int value) = 0;
    virtual QVector<quint16> getValuesCompressed() const = 0;
    virtual bool isAnyValueSet() const;
    virtual bool isAdvancedBlock() const { return false; }
    virtual bool isAnyAdvancedFeature() const { return isAdvancedBlock(); }
    virtual void setAdvanced(bool advanced);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;
    QRectF boundingRect() const override;

    virtual QImage image(qreal factor = 1.0);
    QImage translucidImage(qreal factor = 1.0);
    void render(QPainter& painter);
    static void renderChildItems(QPainter& painter, QGraphicsItem* item, QStyleOptionGraphicsItem& option);

    void resetValues();
    QMimeData* mimeData() const;
    QDomElement serialize(QDomDocument& document) const;
    static Block* deserialize(const QDomElement& element, bool advanced);
    static Block* deserialize(const QByteArray& data, bool advanced);
    static QString deserializeType(const QByteArray& data);
    static QString deserializeName(const QByteArray& data);

    // True while this card's own drag runs.
    bool beingDragged = false;
    // Set by a row that accepted this very card back during its drag, so that the move keeps it.
    bool keepAfterDrop = false;

signals:
    void contentChanged();
    void undoCheckpoint();
    // A press on the card itself, not on one of its controls.
    void pressed();
    // The card's own drag ended in a drop; `moved` when the card leaves its
    // place (a move that was not a reordering within its row).
    void dropped(bool moved);

public slots:
    void clearChangedFlag();
    void setChangedFlag();
    void emitUndoCheckpointAndClearIfChanged();

protected:
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    // Ends a value drag with one undo checkpoint for all the values it passed through.
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

    const QString type;
    const QString name;
    bool changed = false;
    // Set by a card whose value follows the pointer while the button is held (a dial, a note grid).
    bool valueDragging = false;
};

} // namespace RovixPivra
} // namespace Velkor
