/*
 * Implements one row of the visual program as a scene item that owns its cards as child items: an
 * event card, a state-filter card that exists only in advanced mode, and an ordered list of action
 * cards. setBlock and dropBlock are the single entry and exit for cards, wiring each card's
 * signals to the row and deferring deletion. repositionElements derives every x position and the
 * widths that painting, hovering and drag feedback rely on. The row serialises to XML for
 * snapshots, drag data and a cached duplicate key, and packs card ids into 16-bit words for the
 * compressed content. Any card change calls forgetKey, which drops both cached strings.
 */
#include "EventActionsSet.h"

#include "AddRemoveButton.h"
#include "Block.h"
#include "LoadWarning.h"
#include "PivraPictures.h"
#include "RemoveBlockButton.h"
#include "RowPainter.h"
#include "SharedPictures.h"
#include "Style.h"
#include "XmlInput.h"

#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSvgItem>
#include <QMimeData>
#include <QPointer>
#include <QTextStream>
#include <QTimer>

#include <cmath>

namespace Velkor::RovixPivra {

namespace {

// Card ids in the compressed content: four bits each, packed into 16-bit words.
constexpr int cardIdBits = 4;
constexpr quint16 cardIdMask = 0xf;
constexpr int contentWordBits = 16;

} // namespace

// A card's height plus one spacing above and one below it.
int EventActionsSet::bandHeight()
{
    return 2 * Style::blockSpacing + Style::blockHeight;
}

// The distance from one action slot's left edge to the next: a card width plus one gap.
int EventActionsSet::slotStep()
{
    return Style::blockWidth + Style::blockSpacing;
}

// The delegated constructor builds a simple-mode row; setAdvanced then adds the default state
// filter when the row is advanced.
EventActionsSet::EventActionsSet(int row, bool advanced, QGraphicsItem* parent) : EventActionsSet(row, parent)
{
    setAdvanced(advanced);
}

EventActionsSet::EventActionsSet(int row, QGraphicsItem* parent) : QGraphicsObject(parent), row(row)
{
    registerPivraPictures();
    // The marker and the three buttons are children of the row, so they go with it when it is
    // deleted.
    blinkMarker = newPictureItem(QStringLiteral(":/images/pivra/blink.svg"), this);
    deleteButton = new AddRemoveButton(false, this);
    addButton = new AddRemoveButton(true, this);
    removeBlockButton = new RemoveBlockButton(this);

    setFlags(ItemIsMovable | ItemIsSelectable);
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptDrops(true);

    blinkMarker->setVisible(false);
    // The negative x puts the marker left of the band, outside the inner rectangle, and the y
    // centres it vertically in the band.
    blinkMarker->setPos(-(Style::eventActionsSetBlinkMarkerWidth + Style::eventActionsSetBlinkMarkerGap),
                        (bandHeight() - Style::eventActionsSetBlinkMarkerHeight) / 2);

    // Single-shot, so one blink hides the marker once; a new blink restarts the count.
    blinkTimer = new QTimer(this);
    blinkTimer->setSingleShot(true);
    connect(blinkTimer, &QTimer::timeout, this, &EventActionsSet::clearBlink);
    // Z value 1 keeps the remove-card button above the cards, which stay at the default 0.
    removeBlockButton->setZValue(1);
    removeBlockButton->setVisible(false);
    connect(deleteButton, &AddRemoveButton::clicked, this, &EventActionsSet::removeClicked);
    connect(addButton, &AddRemoveButton::clicked, this, &EventActionsSet::addClicked);
    connect(removeBlockButton, &RemoveBlockButton::clicked, this, &EventActionsSet::removeBlockClicked);
    // Slots run in connection order: any content change first makes this row the only selection,
    // then drops the cached key and snapshot.
    connect(this, &EventActionsSet::contentChanged, this, &EventActionsSet::setSoleSelection);
    connect(this, &EventActionsSet::contentChanged, this, &EventActionsSet::forgetKey);
}

EventActionsSet* EventActionsSet::fromElement(int row, bool advanced, const QDomElement& element,
                                              QStringList* problems, const DomColumns& columns)
{
    // advancedMode is set directly rather than through setAdvanced, so no default state filter is
    // built here just to be replaced.
    auto* set = new EventActionsSet(row, nullptr);
    set->advancedMode = advanced;
    // A row without a state card gets its default one first, where a new
    // row has it, among its cards.
    bool stateCard = false;
    // The scan stops at the first block named statefilter.
    for (QDomElement child = element.firstChildElement(QStringLiteral("block"));
         !child.isNull() && !stateCard; child = child.nextSiblingElement(QStringLiteral("block")))
        stateCard = child.attribute(QStringLiteral("name")) == QLatin1String("statefilter");
    if (advanced && !stateCard)
        set->addDefaultStateFilter();
    // A state card read here goes through setBlock, which drops any state filter already in the
    // slot.
    set->readCards(element, advanced, problems, columns);
    // Reading stopped at a bad card before the state card: the default one
    // goes in below the cards read, where a new row has it.
    if (advanced && !set->stateFilterBlock) {
        set->addDefaultStateFilter();
        const QList<QGraphicsItem*> children = set->childItems();
        for (QGraphicsItem* child : children) {
            // childItems also holds the marker and the buttons; the cast skips them so the filter
            // is stacked before the first card.
            if (child != set->stateFilterBlock && dynamic_cast<Block*>(child)) {
                set->stateFilterBlock->stackBefore(child);
                break;
            }
        }
    }
    set->repositionElements();
    return set;
}

void EventActionsSet::setRow(int newRow)
{
    row = newRow;
    // Only the y position changes, e.g. row 3 sits at 3 times the row step; card positions inside
    // the row stay.
    setPos(0, row * Style::eventActionsSetRowStep);
    emit geometryChanged();
}

void EventActionsSet::setAdvanced(bool advanced)
{
    advancedMode = advanced;
    forgetKey();
    if (eventBlock) {
        // Leaving advanced mode drops cards that exist only in advanced mode; the rest switch mode
        // in place.
        if (!advanced && eventBlock->isAdvancedBlock()) {
            dropBlock(eventBlock);
            eventBlock = nullptr;
            repositionElements();
        } else {
            eventBlock->setAdvanced(advanced);
        }
    }
    // i advances only when a card stays, because removeAt moves the next card into index i.
    for (int i = 0; i < actionBlocks.size();) {
        Block* action = actionBlocks[i];
        if (!advanced && action->isAdvancedBlock()) {
            actionBlocks.removeAt(i);
            dropBlock(action);
        } else {
            action->setAdvanced(advanced);
            ++i;
        }
    }
    // The state filter's presence is what isAdvanced reports, so it is added or dropped to match
    // the mode.
    if (advanced && !stateFilterBlock) {
        addDefaultStateFilter();
    } else if (!advanced && stateFilterBlock) {
        dropBlock(stateFilterBlock);
        stateFilterBlock = nullptr;
    }
    repositionElements();
}

void EventActionsSet::addDefaultStateFilter()
{
    // The card is created without a parent; setBlock reparents it to the row.
    setBlock(stateFilterBlock, Block::createBlock(QStringLiteral("statefilter"), true, nullptr));
}

void EventActionsSet::setErrorType(Compiler::ErrorType type)
{
    // An unchanged type causes no repaint.
    if (type == errorType)
        return;
    errorType = type;
    update();
}

void EventActionsSet::blink()
{
    blinkMarker->setVisible(true);
    update();
    blinkTimer->start(Style::eventActionsSetBlinkDurationMs);
}

bool EventActionsSet::isBlinking() const
{
    return blinkMarker->isVisible();
}

void EventActionsSet::clearBlink()
{
    blinkMarker->setVisible(false);
    update();
}

void EventActionsSet::addEventBlock(Block* block)
{
    // An event card already in the row is dropped by setBlock and replaced.
    setBlock(eventBlock, block);
    emit contentChanged();
    emit undoCheckpoint();
}

void EventActionsSet::addActionBlock(Block* block, int index)
{
    addActionBlockNoEmit(block, index);
    emit contentChanged();
    emit undoCheckpoint();
}

void EventActionsSet::addActionBlockNoEmit(Block* block, int index)
{
    // Any index outside 0..size appends, e.g. index 7 or -1 with three cards becomes 3.
    if (index < 0 || index > actionBlocks.size())
        index = actionBlocks.size();
    // A null placeholder is inserted first so that setBlock can fill the list entry through its
    // reference.
    actionBlocks.insert(index, nullptr);
    setBlock(actionBlocks[index], block);
}

// The slot is passed by reference so the same steps fill the event, state or an action slot; a
// null block just empties it.
void EventActionsSet::setBlock(Block*& slot, Block* block)
{
    forgetKey();
    if (slot)
        dropBlock(slot);
    slot = block;
    if (block) {
        block->setParentItem(this);
        // The card's position is reset, and repositionElements below puts it in its slot.
        block->setPos(0, 0);
        connect(block, &Block::contentChanged, this, &EventActionsSet::contentChanged);
        connect(block, &Block::undoCheckpoint, this, &EventActionsSet::undoCheckpoint);
        connect(block, &Block::pressed, this, &EventActionsSet::setSoleSelection);
        // The row forwards the card's changes and checkpoints, selects itself when the card is
        // pressed, and learns how the card's own drag ended.
        connect(block, &Block::dropped, this, [this, block](bool moved) { cardDropped(block, moved); });
    }
    repositionElements();
}

// The card's own drag ended in a drop, here or in another row: a card that
// moved away leaves this row, and the row reports the change either way.
void EventActionsSet::cardDropped(Block* card, bool moved)
{
    if (moved)
        removeBlock(card);
    // A handler of contentChanged may delete this row; the guard keeps the checkpoint from being
    // emitted on a deleted object.
    QPointer<EventActionsSet> self(this);
    emit contentChanged();
    if (self)
        emit undoCheckpoint();
}

// A card leaving the row is often the one whose event handler runs right now,
// so it is only hidden and cut off here and deleted from the event loop.
void EventActionsSet::dropBlock(Block* block)
{
    forgetKey();
    // Cut off first, so the hidden card can no longer reach the row before its deferred deletion.
    block->disconnect(this);
    block->setVisible(false);
    block->deleteLater();
}

void EventActionsSet::removeBlock(Block* block)
{
    // Only the event card and action cards are removed; a null, the state filter or a card not in
    // the row is ignored.
    if (!block)
        return;
    if (block == eventBlock) {
        eventBlock = nullptr;
    } else if (actionBlocks.contains(block)) {
        actionBlocks.removeOne(block);
    } else {
        return;
    }
    // No signals here; callers such as cardDropped and removeBlockClicked emit them.
    dropBlock(block);
    repositionElements();
}

void EventActionsSet::resetSet()
{
    if (eventBlock) {
        dropBlock(eventBlock);
        eventBlock = nullptr;
    }
    for (Block* action : qAsConst(actionBlocks))
        dropBlock(action);
    actionBlocks.clear();
    // The state filter stays with its values reset, so the row keeps its advanced mode.
    if (stateFilterBlock)
        stateFilterBlock->resetValues();
    forgetKey();
    repositionElements();
}

bool EventActionsSet::hasActionBlock(const QString& name) const
{
    return getActionBlockIndex(name) >= 0;
}

const Block* EventActionsSet::getActionBlock(const QString& name) const
{
    const int index = getActionBlockIndex(name);
    return index >= 0 ? actionBlocks[index] : nullptr;
}

Block* EventActionsSet::getActionBlock(const QString& name)
{
    const int index = getActionBlockIndex(name);
    return index >= 0 ? actionBlocks[index] : nullptr;
}

int EventActionsSet::getActionBlockIndex(const QString& name) const
{
    // A linear scan; the first card with the name wins, and -1 means none.
    for (int i = 0; i < actionBlocks.size(); ++i) {
        if (actionBlocks[i]->getName() == name)
            return i;
    }
    return -1;
}

bool EventActionsSet::hasSetStateAction() const
{
    return hasActionBlock(QStringLiteral("setstate"));
}

bool EventActionsSet::isEmpty() const
{
    // A state filter with no value set does not count, so an advanced row holding only its default
    // filter is empty.
    return !eventBlock && actionBlocks.isEmpty() && (!stateFilterBlock || !stateFilterBlock->isAnyValueSet());
}

bool EventActionsSet::isAnyAdvancedFeature() const
{
    if (eventBlock && eventBlock->isAnyAdvancedFeature())
        return true;
    if (stateFilterBlock && stateFilterBlock->isAnyValueSet())
        return true;
    for (const Block* action : actionBlocks) {
        if (action->isAnyAdvancedFeature())
            return true;
    }
    return false;
}

QString EventActionsSet::getEventAndStateFilterHash() const
{
    // Kept until forgetKey; rows with equal event and state cards give equal strings, and action
    // cards never enter the key.
    if (keyKnown)
        return key;
    QDomDocument document(QStringLiteral("sethash"));
    QDomElement root = document.createElement(QStringLiteral("sethash"));
    document.appendChild(root);
    if (eventBlock)
        root.appendChild(eventBlock->serialize(document));
    if (stateFilterBlock)
        root.appendChild(stateFilterBlock->serialize(document));
    key = document.toString(1);
    keyKnown = true;
    return key;
}

QVector<quint16> EventActionsSet::getContentCompressed() const
{
    QVector<quint16> content;
    // A row without an event or without any action gives no content at all.
    if (!eventBlock || actionBlocks.isEmpty())
        return content;

    QList<const Block*> cards{eventBlock};
    if (stateFilterBlock)
        cards.append(stateFilterBlock);
    for (const Block* action : actionBlocks)
        cards.append(action);

    // The layout is the row number, the card count, the packed id words, then each card's values
    // in the same card order.
    content.append(static_cast<quint16>(row));
    content.append(static_cast<quint16>(cards.size()));

    // Every id word after the first leaves its low nibble 0.
    quint16 word = 0;
    int shift = 0;
    // Example with five cards: the first word takes ids 0 to 3 at shifts 0, 4, 8 and 12; shift
    // then reaches 16, so the word is stored and the fifth id goes to bits 4 to 7 of a new word.
    for (const Block* card : qAsConst(cards)) {
        if (shift == contentWordBits) {
            content.append(word);
            word = 0;
            shift = cardIdBits;
        }
        word |= static_cast<quint16>((card->getNameAsUInt4() & cardIdMask) << shift);
        shift += cardIdBits;
    }
    content.append(word);

    for (const Block* card : qAsConst(cards))
        content += card->getValuesCompressed();
    return content;
}

QRectF EventActionsSet::innerBoundingRect() const
{
    // The band without margins; currentWidth grows while a new action card is dragged over the
    // row.
    return QRectF(0, 0, currentWidth, bandHeight());
}

QRectF EventActionsSet::boundingRect() const
{
    const int inset = Style::eventActionsSetBoundingMargin;
    // The margin is at least half a spacing on each side.
    const qreal margin = std::max(Style::blockSpacing / 2, inset);
    // totalWidth already covers the spare slot, so the drag feedback can open it without a
    // geometry change; the height adds the bottom band that holds the add button.
    return QRectF(-margin, -inset, totalWidth + 2 * margin,
                  bandHeight() + Style::eventActionsSetBottomBandHeight + inset);
}

QPointF EventActionsSet::getDeleteButtonPos() const
{
    return deleteButton->pos();
}

QPointF EventActionsSet::getAddButtonPos() const
{
    return addButton->pos();
}

bool EventActionsSet::isRemoveBlockButtonShown() const
{
    return removeBlockButton->isVisible();
}

QPointF EventActionsSet::getRemoveBlockButtonPos() const
{
    return removeBlockButton->pos();
}

// Example with S 4, W 60 and C 20, no state filter: the event card sits at (4, 4), columnPos is
// 68, actionAreaXPos 92, and two actions sit at 92 and 156, so end is 220.
void EventActionsSet::repositionElements()
{
    const int S = Style::blockSpacing;
    const int W = Style::blockWidth;
    const int H = Style::blockHeight;
    const int C = Style::eventActionsSetColumnWidth;

    // Called before the widths change, as boundingRect depends on totalWidth.
    prepareGeometryChange();
    if (eventBlock)
        eventBlock->setPos(S, S);
    qreal x = S + W + S;
    if (stateFilterBlock) {
        stateFilterBlock->setPos(x, S);
        x += W + S;
    }
    columnPos = x;
    actionAreaXPos = x + C + S;
    const int n = actionBlocks.size();
    for (int k = 0; k < n; ++k)
        actionBlocks[k]->setPos(actionAreaXPos + k * slotStep(), S);

    // An empty row shows its action area, which takes one slot.
    const qreal end = actionAreaXPos + (n > 0 ? n : 1) * slotStep();
    deleteButton->setPos(end, S);
    basicWidth = end + deleteButton->boundingRect().width() + S;
    currentWidth = basicWidth;
    // The spare slot for one more action, unless the row is empty (its
    // action area shows already) or full.
    const bool spareSlot = n >= 1 && n < Style::eventActionsSetActionLimit;
    totalWidth = spareSlot ? basicWidth + slotStep() : basicWidth;

    // The add button is centred under the column, below the band.
    addButton->setPos(columnPos + (C - Style::addRemoveButtonWidth) / 2, 2 * S + H + S / 2);

    // A relayout ends any drag feedback: no drag state, and currentWidth back at basicWidth closes
    // the spare slot.
    dndState = DnDNone;
    setPos(0, row * Style::eventActionsSetRowStep);
    emit geometryChanged();
}

void EventActionsSet::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // setLastRow does not repaint, so the buttons' visibility is set here on each paint.
    addButton->setVisible(!lastRow);
    deleteButton->setVisible(!lastRow);
    // A state filter alone in an empty row is hidden.
    if (stateFilterBlock)
        stateFilterBlock->setVisible(eventBlock || stateFilterBlock->isAnyValueSet() ||
                                     !actionBlocks.isEmpty());
    RowPainter(*this).paint(painter);
}

void EventActionsSet::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    const int S = Style::blockSpacing;
    const int W = Style::blockWidth;
    const int C = Style::eventActionsSetColumnWidth;
    const int hw = Style::addRemoveButtonWidth / 2;
    const int hh = Style::addRemoveButtonHeight / 2;
    const int px = int(event->pos().x());
    const int py = int(event->pos().y());

    // The active band runs from half a button height above the cards down to their lower edge.
    if (py < S - hh || py >= Style::blockHeight + S) {
        hideRemoveBlockButton();
        return;
    }
    if (eventBlock) {
        const int ex = int(eventBlock->x());
        // The hot area is the card plus half a button width to its right, where the button
        // overhangs.
        if (ex <= px && px < ex + W + hw) {
            // The button is centred on the card's top-right corner.
            removeBlockButton->setPos(ex + W - hw, S - hh);
            removeBlockButton->setVisible(true);
            hoveredBlockIndex = HoveredEvent;
            return;
        }
    }
    const qreal a0 = columnPos + C + S;
    const qreal step = slotStep();
    const int n = actionBlocks.size();
    const qreal k = (px - a0) / step;
    // a0 bounds the left edge; fmod keeps the pointer on a card or its overhang rather than in a
    // gap, and k below n excludes the spare slot. Example with a0 92 and step 64: px 150 gives 58
    // / 64, card 0.
    if (int(a0) <= px && px < int(a0 + n * step + W + hw) && std::fmod(px - a0, step) < W + hw && k < n) {
        hoveredBlockIndex = int(k);
        removeBlockButton->setPos(a0 + step * hoveredBlockIndex + W - hw, S - hh);
        removeBlockButton->setVisible(true);
        return;
    }
    hideRemoveBlockButton();
}

void EventActionsSet::hoverLeaveEvent(QGraphicsSceneHoverEvent*)
{
    hideRemoveBlockButton();
}

void EventActionsSet::hideRemoveBlockButton()
{
    removeBlockButton->setVisible(false);
    hoveredBlockIndex = HoveredNone;
}

void EventActionsSet::removeClicked()
{
    // The scene removes the row with this number.
    emit removeRequested(row);
}

void EventActionsSet::addClicked()
{
    // The new row goes directly below this one.
    emit insertRequested(row + 1);
}

void EventActionsSet::removeBlockClicked()
{
    Block* block = nullptr;
    // The target comes from the last hover; the index is bounds-checked because the list may have
    // changed since. The state filter cannot be removed this way.
    if (hoveredBlockIndex == HoveredEvent)
        block = eventBlock;
    else if (hoveredBlockIndex >= 0 && hoveredBlockIndex < actionBlocks.size())
        block = actionBlocks[hoveredBlockIndex];
    if (!block)
        return;
    removeBlock(block);
    // The card under the button is gone; the next pointer move shows it again.
    hideRemoveBlockButton();
    emit contentChanged();
    emit undoCheckpoint();
}

void EventActionsSet::setSoleSelection()
{
    // A row outside any scene has no selection to change.
    if (!scene())
        return;
    scene()->clearSelection();
    setSelected(true);
}

QDomElement EventActionsSet::serialize(QDomDocument& document) const
{
    QDomElement element = document.createElement(QStringLiteral("set"));
    // Cards go out as event, state filter, then actions in row order, which readCards keeps for
    // actions.
    if (eventBlock)
        element.appendChild(eventBlock->serialize(document));
    if (stateFilterBlock)
        element.appendChild(stateFilterBlock->serialize(document));
    for (const Block* action : actionBlocks)
        element.appendChild(action->serialize(document));
    return element;
}

QString EventActionsSet::snapshotText() const
{
    // Kept until forgetKey, like the duplicate key.
    if (snapshotTextKnown)
        return snapshot;
    QDomDocument document;
    const QDomElement element = serialize(document);
    snapshot.clear();
    QTextStream stream(&snapshot);
    // One level down and indented by one, as the program element's child.
    element.save(stream, 1);
    stream.flush();
    snapshotTextKnown = true;
    return snapshot;
}

void EventActionsSet::deserialize(const QDomElement& element, QStringList* problems,
                                  const DomColumns& columns)
{
    // The mode is taken from whether the row has a state filter. Nothing is cleared first: event
    // and state cards replace those held, actions are appended, which is why finishRowDrag calls
    // resetSet first.
    readCards(element, stateFilterBlock != nullptr, problems, columns);
}

void EventActionsSet::readCards(const QDomElement& element, bool advanced, QStringList* problems,
                                const DomColumns& columns)
{
    // With no list to collect into, each problem is shown at once.
    const auto report = [problems](const QString& text) {
        if (problems)
            problems->append(text);
        else
            LoadWarning::show(tr("Loading"), text);
    };

    for (QDomElement child = element.firstChildElement(QStringLiteral("block")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("block"))) {
        const QString type = child.attribute(QStringLiteral("type"));
        const QString name = child.attribute(QStringLiteral("name"));
        // Where the file holds the card: the cards of an older program,
        // converted on reading, were never in it.
        const bool placed = child.lineNumber() > 0;
        const int column = columns.characterColumn(child.lineNumber(), child.columnNumber());
        // The card is created before its type is checked and is deleted if the type is unknown.
        Block* card = Block::deserialize(child, advanced);
        if (!card) {
            report(placed ? tr("Error in XML source file at %0:%1: cannot create block %2")
                                .arg(child.lineNumber())
                                .arg(column)
                                .arg(name)
                          : tr("Error in XML source file: cannot create block %0").arg(name));
            // Reading stops at the first problem; cards already read stay in the row.
            return;
        }
        if (type != QLatin1String("event") && type != QLatin1String("state") &&
            type != QLatin1String("action")) {
            delete card;
            report(placed ? tr("Error in XML source file at %0:%1: unknown block type %2")
                                .arg(child.lineNumber())
                                .arg(column)
                                .arg(type)
                          : tr("Error in XML source file: unknown block type %0").arg(type));
            return;
        }
        // A hand-edited file may name a card of another kind than its type
        // says; the card's own kind picks the slot, as the code generator
        // reads every slot as holding its own kind of card. The bounds of
        // outside programs count the cards the same way.
        const QString slot = Block::rowSlotOf(child);
        if (slot == QLatin1String("event"))
            setBlock(eventBlock, card);
        else if (slot == QLatin1String("state"))
            setBlock(stateFilterBlock, card);
        else
            addActionBlockNoEmit(card, -1);
    }
}

void EventActionsSet::deserialize(const QByteArray& data)
{
    // Drag data may come from any program: read within bounds, else an
    // empty element.
    QDomDocument document;
    DomColumns columns;
    // After a failed parse the document element is null, it has no block children, and nothing is
    // read.
    XmlInput::parse(data, &document, &columns);
    deserialize(document.documentElement(), nullptr, columns);
}

QMimeData* EventActionsSet::mimeData() const
{
    QDomDocument document(QStringLiteral("set"));
    document.appendChild(serialize(document));
    // The caller owns the returned object; the format name is the one the drag-and-drop code tests
    // for a whole row.
    auto* data = new QMimeData;
    data->setData(QStringLiteral("EventActionsSet"), document.toByteArray(1));
    return data;
}

} // namespace Velkor::RovixPivra
