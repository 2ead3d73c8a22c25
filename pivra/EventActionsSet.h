#pragma once

#include "Compiler.h"
#include "DomColumns.h"

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QGraphicsObject>
#include <QList>
#include <QStringList>
#include <QVector>

class QGraphicsSceneDragDropEvent;
class QGraphicsSvgItem;
class QMimeData;
class QTimer;

namespace Velkor::RovixPivra {

class AddRemoveButton;
class Block;
class RemoveBlockButton;

// One row of the visual program: an event card, a state filter in advanced
// mode, and the action cards, laid out side by side in one band.
class EventActionsSet : public QGraphicsObject
{
    Q_OBJECT

public:
    // Values of the remove-card button's hovered card besides an action index.
    enum HoveredBlock
    {
        HoveredNone = -1,
        HoveredEvent = -2
    };

    enum DnDState
    {
        DnDNone = 0,
        DnDEvent = 1,
        DnDNewAction = 2,
        DnDMoveAction = 3,
        DnDSet = 4
    };

    EventActionsSet(int row, bool advanced, QGraphicsItem* parent = nullptr);
    // A row of the given mode holding the cards of a set element, as a new
    // row that then reads the element would hold them, but without the
    // default state filter that such a row builds only to replace it.
    // `columns` turns the columns of the element's nodes into characters.
    static EventActionsSet* fromElement(int row, bool advanced, const QDomElement& element,
                                        QStringList* problems = nullptr,
                                        const DomColumns& columns = DomColumns());

    void setRow(int row);
    int getRow() const { return row; }
    void setAdvanced(bool advanced);
    // Whether the row is the last of its program, which offers neither
    // delete-row nor add-row button; the scene keeps it up to date.
    void setLastRow(bool last) { lastRow = last; }
    void setErrorType(Compiler::ErrorType type);
    Compiler::ErrorType getErrorType() const { return errorType; }
    void blink();
    bool isBlinking() const;

    void addEventBlock(Block* block);
    void addActionBlock(Block* block, int index);
    void addActionBlockNoEmit(Block* block, int index);
    void removeBlock(Block* block);
    void resetSet();

    bool hasEventBlock() const { return eventBlock != nullptr; }
    const Block* getEventBlock() const { return eventBlock; }
    Block* getEventBlock() { return eventBlock; }
    const Block* getStateFilterBlock() const { return stateFilterBlock; }
    Block* getStateFilterBlock() { return stateFilterBlock; }
    bool hasAnyActionBlock() const { return !actionBlocks.isEmpty(); }
    int actionBlocksCount() const { return actionBlocks.size(); }
    const Block* getActionBlock(int index) const { return actionBlocks[index]; }
    Block* getActionBlock(int index) { return actionBlocks[index]; }
    bool hasActionBlock(const QString& name) const;
    const Block* getActionBlock(const QString& name) const;
    Block* getActionBlock(const QString& name);
    int getActionBlockIndex(const QString& name) const;
    bool hasSetStateAction() const;
    bool isAdvanced() const { return stateFilterBlock != nullptr; }
    bool isEmpty() const;
    bool isAnyAdvancedFeature() const;
    QString getEventAndStateFilterHash() const;
    QVector<quint16> getContentCompressed() const;

    QRectF innerBoundingRect() const;
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;

    // Geometry of the present layout, in row coordinates.
    qreal getColumnPos() const { return columnPos; }
    qreal getActionAreaXPos() const { return actionAreaXPos; }
    qreal getBasicWidth() const { return basicWidth; }
    qreal getTotalWidth() const { return totalWidth; }
    QPointF getDeleteButtonPos() const;
    QPointF getAddButtonPos() const;
    int getHoveredBlockIndex() const { return hoveredBlockIndex; }
    // What a drag over the row would do, and where an action card would land.
    int getDnDState() const { return dndState; }
    int getDropIndex() const { return dropIndex; }
    qreal getCurrentWidth() const { return currentWidth; }
    bool isBeingDragged() const { return beingDragged; }
    bool isRemoveBlockButtonShown() const;
    QPointF getRemoveBlockButtonPos() const;

    QDomElement serialize(QDomDocument& document) const;
    // The set element as it stands in a scene snapshot (Scene::toString):
    // indented one level, each card on a line of its own. Kept until the row
    // changes, so that a snapshot serialises only the rows that changed.
    QString snapshotText() const;
    // Reads the cards of a set element. Problems end the reading; they are
    // appended to `problems` when given, otherwise shown at once, naming
    // where the text the element was read from holds the card, its column
    // turned into characters by `columns`.
    void deserialize(const QDomElement& element, QStringList* problems = nullptr,
                     const DomColumns& columns = DomColumns());
    void deserialize(const QByteArray& data);
    QMimeData* mimeData() const;

    void repositionElements();

    // Sizes shared by the layout, the painting and the drag feedback.
    static int bandHeight();
    static int slotStep();

signals:
    void contentChanged();
    void undoCheckpoint();
    // The row moved or changed its size; the scene fits its rectangle.
    void geometryChanged();
    // The row's delete-row and add-row buttons: the scene removes the row
    // with that number, or inserts a new row with that number.
    void removeRequested(int row);
    void insertRequested(int row);
    // A drop filled this row or exchanged it with another; the scene keeps
    // one empty row at its end.
    void contentDropped();

public slots:
    void setSoleSelection();
    void removeClicked();
    void addClicked();
    void removeBlockClicked();
    void clearBlink();

protected:
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;

private:
    // A row without cards, in simple mode.
    EventActionsSet(int row, QGraphicsItem* parent);
    // Reads the cards of a set element as cards of the given mode.
    void readCards(const QDomElement& element, bool advanced, QStringList* problems,
                   const DomColumns& columns);
    void addDefaultStateFilter();
    bool isDnDValid(QGraphicsSceneDragDropEvent* event) const;
    bool isDnDAction(QGraphicsSceneDragDropEvent* event) const;
    bool isDnDNewAction(QGraphicsSceneDragDropEvent* event) const;
    void setVisualFromEvent(QGraphicsSceneDragDropEvent* event);
    void clearVisualFromEvent(QGraphicsSceneDragDropEvent* event);
    void updateDropIndex(qreal x);
    void updateActionPositions(qreal x);
    void closeSpareSlot();
    void finishRowDrag(bool copy, const QByteArray& draggedData);
    void dropCard(Block* card);
    void setBlock(Block*& slot, Block* block);
    void dropBlock(Block* block);
    void cardDropped(Block* card, bool moved);
    void hideRemoveBlockButton();
    void forgetKey()
    {
        keyKnown = false;
        snapshotTextKnown = false;
    }

    Block* eventBlock = nullptr;
    Block* stateFilterBlock = nullptr;
    QList<Block*> actionBlocks;
    QGraphicsSvgItem* blinkMarker = nullptr;
    QTimer* blinkTimer = nullptr;
    AddRemoveButton* deleteButton = nullptr;
    AddRemoveButton* addButton = nullptr;
    RemoveBlockButton* removeBlockButton = nullptr;
    int dndState = DnDNone;
    int hoveredBlockIndex = HoveredNone;
    qreal actionAreaXPos = 0;
    int dropIndex = -1;
    qreal currentWidth = 0;
    qreal basicWidth = 0;
    qreal totalWidth = 0;
    qreal columnPos = 0;
    int row = 0;
    Compiler::ErrorType errorType = Compiler::NoError;
    bool beingDragged = false;
    bool lastRow = false;
    // The mode of the program, which cards dropped on the row take.
    bool advancedMode = false;
    // The duplicate key is the costliest part of a compilation; it is kept
    // until a card of the row changes or the event or state card is replaced.
    mutable QString key;
    mutable bool keyKnown = false;
    mutable QString snapshot;
    mutable bool snapshotTextKnown = false;
};

} // namespace Velkor::RovixPivra
