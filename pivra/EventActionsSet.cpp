#include "EventActionsSet.h"

#include "AddRemoveButton.h"
#include "Block.h"
#include "LoadWarning.h"
#include "PivraPictures.h"
#include "RemoveBlockButton.h"
#include "Scene.h"
#include "Style.h"
#include "XmlInput.h"

#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSvgItem>
#include <QMimeData>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace Velkor::RovixPivra {

namespace {

constexpr int blinkDurationMs = 300;
// The blink marker picture is 60 x 160 units.
constexpr int blinkMarkerWidth = 60;
constexpr int blinkMarkerHeight = 160;
constexpr int blinkMarkerGap = 30;
// Size of the row number's box and of the error triangle under a slot.
constexpr int rowNumberBoxSize = 128;
constexpr int errorMarkOffset = 20;
constexpr int errorMarkHalfWidth = 40;
constexpr int errorMarkHeight = 30;
constexpr int highlightPenWidth = 8;

int bandHeight()
{
    return 2 * Style::blockSpacing + Style::blockHeight;
}

int slotStep()
{
    return Style::blockWidth + Style::blockSpacing;
}

} // namespace

EventActionsSet::EventActionsSet(int row, bool advanced, QGraphicsItem* parent)
    : QGraphicsObject(parent), row(row)
{
    registerPivraPictures();
    blinkMarker = new QGraphicsSvgItem(QStringLiteral(":/images/pivra/blink.svg"), this);
    deleteButton = new AddRemoveButton(false, this);
    addButton = new AddRemoveButton(true, this);
    removeBlockButton = new RemoveBlockButton(this);

    setFlags(ItemIsMovable | ItemIsSelectable);
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptDrops(true);

    setAdvanced(advanced);

    blinkMarker->setVisible(false);
    blinkMarker->setPos(-(blinkMarkerWidth + blinkMarkerGap), (bandHeight() - blinkMarkerHeight) / 2);

    blinkTimer = new QTimer(this);
    blinkTimer->setSingleShot(true);
    connect(blinkTimer, &QTimer::timeout, this, &EventActionsSet::clearBlink);
    removeBlockButton->setZValue(1);
    removeBlockButton->setVisible(false);
    connect(deleteButton, &AddRemoveButton::clicked, this, &EventActionsSet::removeClicked);
    connect(addButton, &AddRemoveButton::clicked, this, &EventActionsSet::addClicked);
    connect(removeBlockButton, &RemoveBlockButton::clicked, this, &EventActionsSet::removeBlockClicked);
    connect(this, &EventActionsSet::contentChanged, this, &EventActionsSet::setSoleSelection);
    connect(this, &EventActionsSet::contentChanged, this, &EventActionsSet::forgetKey);
}

void EventActionsSet::setRow(int newRow)
{
    row = newRow;
    setPos(0, row * Style::eventActionsSetRowStep);
    if (auto* programScene = qobject_cast<Scene*>(scene()))
        programScene->recomputeSceneRect();
}

void EventActionsSet::setAdvanced(bool advanced)
{
    if (eventBlock) {
        if (!advanced && eventBlock->isAdvancedBlock()) {
            dropBlock(eventBlock);
            eventBlock = nullptr;
            repositionElements();
        } else {
            eventBlock->setAdvanced(advanced);
        }
    }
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
    if (advanced && !stateFilterBlock) {
        setBlock(stateFilterBlock, Block::createBlock(QStringLiteral("statefilter"), true, nullptr));
    } else if (!advanced && stateFilterBlock) {
        dropBlock(stateFilterBlock);
        stateFilterBlock = nullptr;
    }
    repositionElements();
}

void EventActionsSet::setErrorType(Compiler::ErrorType type)
{
    if (type == errorType)
        return;
    errorType = type;
    update();
}

void EventActionsSet::blink()
{
    blinkMarker->setVisible(true);
    update();
    blinkTimer->start(blinkDurationMs);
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
    if (index < 0 || index > actionBlocks.size())
        index = actionBlocks.size();
    actionBlocks.insert(index, nullptr);
    setBlock(actionBlocks[index], block);
}

void EventActionsSet::setBlock(Block*& slot, Block* block)
{
    forgetKey();
    if (slot)
        dropBlock(slot);
    slot = block;
    if (block) {
        block->setParentItem(this);
        block->setPos(0, 0);
        connect(block, &Block::contentChanged, this, &EventActionsSet::contentChanged);
        connect(block, &Block::undoCheckpoint, this, &EventActionsSet::undoCheckpoint);
    }
    repositionElements();
}

// A card leaving the row is often the one whose event handler runs right now,
// so it is only hidden and cut off here and deleted from the event loop.
void EventActionsSet::dropBlock(Block* block)
{
    forgetKey();
    block->disconnect(this);
    block->setVisible(false);
    block->deleteLater();
}

void EventActionsSet::removeBlock(Block* block)
{
    if (!block)
        return;
    if (block == eventBlock) {
        eventBlock = nullptr;
    } else if (actionBlocks.contains(block)) {
        actionBlocks.removeOne(block);
    } else {
        return;
    }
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
    if (!eventBlock || actionBlocks.isEmpty())
        return content;

    QList<const Block*> cards{eventBlock};
    if (stateFilterBlock)
        cards.append(stateFilterBlock);
    for (const Block* action : actionBlocks)
        cards.append(action);

    content.append(static_cast<quint16>(row));
    content.append(static_cast<quint16>(cards.size()));

    // Four-bit ids; every id word after the first leaves its low nibble 0.
    quint16 word = 0;
    int shift = 0;
    for (const Block* card : qAsConst(cards)) {
        if (shift == 16) {
            content.append(word);
            word = 0;
            shift = 4;
        }
        word |= static_cast<quint16>((card->getNameAsUInt4() & 0xf) << shift);
        shift += 4;
    }
    content.append(word);

    for (const Block* card : qAsConst(cards))
        content += card->getValuesCompressed();
    return content;
}

QRectF EventActionsSet::innerBoundingRect() const
{
    return QRectF(0, 0, currentWidth, bandHeight());
}

QRectF EventActionsSet::boundingRect() const
{
    const qreal margin = std::max(Style::blockSpacing / 2, 4);
    return QRectF(-margin, -4, totalWidth + 2 * margin, bandHeight() + 54);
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

void EventActionsSet::repositionElements()
{
    const int S = Style::blockSpacing;
    const int W = Style::blockWidth;
    const int H = Style::blockHeight;
    const int C = Style::eventActionsSetColumnWidth;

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
    totalWidth = (n >= 1 && n <= 5) ? basicWidth + slotStep() : basicWidth;

    addButton->setPos(columnPos + (C - Style::addRemoveButtonWidth) / 2, 2 * S + H + S / 2);

    dndState = DnDNone;
    setPos(0, row * Style::eventActionsSetRowStep);
    if (auto* programScene = qobject_cast<Scene*>(scene()))
        programScene->recomputeSceneRect();
}

void EventActionsSet::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const int S = Style::blockSpacing;
    const int W = Style::blockWidth;
    const int H = Style::blockHeight;
    const int C = Style::eventActionsSetColumnWidth;
    const int n = actionBlocks.size();
    const int selected = isSelected() ? 1 : 0;

    if (auto* programScene = qobject_cast<Scene*>(scene())) {
        const bool last =
            programScene->setsCount() > 0 && programScene->getSetRow(programScene->setsCount() - 1) == this;
        addButton->setVisible(!last);
        deleteButton->setVisible(!last);
    }
    if (stateFilterBlock)
        stateFilterBlock->setVisible(eventBlock || stateFilterBlock->isAnyValueSet() || n > 0);

    painter->setRenderHint(QPainter::Antialiasing);

    // The spare slot to the right of a row with room for another action.
    if (n >= 1) {
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(Style::eventActionsSetBackgroundColors[0], Style::blockDropAreaBorderWidth,
                             Qt::DotLine, Qt::RoundCap, Qt::RoundJoin));
        const qreal half = Style::blockDropAreaBorderWidth / 2;
        painter->drawRoundedRect(QRectF(totalWidth - W - S - half, half, W + S, bandHeight() - 2 * half),
                                 Style::eventActionsSetCornerSize, Style::eventActionsSetCornerSize,
                                 Qt::AbsoluteSize);
    }

    if (errorType == Compiler::DuplicateEvent)
        painter->setPen(QPen(Qt::red, highlightPenWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    else if (blinkMarker->isVisible())
        painter->setPen(
            QPen(QColor("#f5e800"), highlightPenWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    else
        painter->setPen(Qt::NoPen);
    painter->setBrush(Style::eventActionsSetBackgroundColors[selected]);
    if (dndState == DnDSet)
        painter->drawRoundedRect(QRectF(-S / 2, 0, int(currentWidth) + S, bandHeight()),
                                 Style::blockDropAreaBorderWidth, Style::blockDropAreaBorderWidth,
                                 Qt::AbsoluteSize);
    else
        painter->drawRoundedRect(QRectF(0, 0, currentWidth, bandHeight()), Style::eventActionsSetCornerSize,
                                 Style::eventActionsSetCornerSize, Qt::AbsoluteSize);

    if (!eventBlock) {
        drawBlockArea(painter, QStringLiteral("event"), QPointF(S, S), dndState == DnDEvent);
    } else if (dndState == DnDEvent) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(Style::blockCurrentColor(QStringLiteral("event")));
        painter->drawRoundedRect(QRectF(S, S / 2, W, S + H), Style::blockDropAreaBorderWidth,
                                 Style::blockDropAreaBorderWidth, Qt::AbsoluteSize);
    }

    painter->setPen(Qt::NoPen);
    painter->setBrush(Style::eventActionsSetForegroundColors[selected]);
    painter->drawEllipse(QRect(int(columnPos), bandHeight() / 2 - 2 * C, C, C));
    painter->drawEllipse(QRect(int(columnPos), bandHeight() / 2 + C, C, C));

    if ((n == 0 || currentWidth == totalWidth) && n != 6)
        drawBlockArea(painter, QStringLiteral("action"), QPointF(actionAreaXPos, S),
                      dndState == DnDNewAction);

    if (dndState == DnDMoveAction) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(Style::blockCurrentColor(QStringLiteral("action")));
        painter->drawRoundedRect(QRectF(int(columnPos) + C + S + slotStep() * dropIndex, S / 2, W, S + H),
                                 Style::blockDropAreaBorderWidth, Style::blockDropAreaBorderWidth,
                                 Qt::AbsoluteSize);
    }

    painter->setPen(Style::eventActionsSetForegroundColors[selected]);
    painter->setFont(QFont(QStringLiteral("Arial"), 50));
    painter->drawText(QRect(int(currentWidth) - S - rowNumberBoxSize, S + H - rowNumberBoxSize,
                            rowNumberBoxSize, rowNumberBoxSize),
                      Qt::AlignRight | Qt::AlignBottom, QStringLiteral("%0").arg(row + 1));

    QPointF apex;
    if (errorType == Compiler::MissingAction)
        apex = QPointF(actionAreaXPos + W / 2, S + H + S + errorMarkOffset);
    else if (errorType == Compiler::MissingEvent)
        apex = QPointF(S + W / 2, S + H + S + errorMarkOffset);
    else
        return;
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(Qt::red).lighter(150));
    const QPointF triangle[3] = {apex + QPointF(-errorMarkHalfWidth, errorMarkHeight), apex,
                                 apex + QPointF(errorMarkHalfWidth, errorMarkHeight)};
    painter->drawPolygon(triangle, 3);
}

void EventActionsSet::drawBlockArea(QPainter* painter, const QString& type, const QPointF& pos,
                                    bool highlighted) const
{
    QColor color = Style::blockCurrentColor(type);
    const int border = Style::blockDropAreaBorderWidth;
    if (highlighted) {
        painter->setPen(QPen(color, border, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    } else {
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

void EventActionsSet::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    const int S = Style::blockSpacing;
    const int W = Style::blockWidth;
    const int C = Style::eventActionsSetColumnWidth;
    const int hw = Style::addRemoveButtonWidth / 2;
    const int hh = Style::addRemoveButtonHeight / 2;
    const int px = int(event->pos().x());
    const int py = int(event->pos().y());

    if (py < S - hh || py >= Style::blockHeight + S) {
        hideRemoveBlockButton();
        return;
    }
    if (eventBlock) {
        const int ex = int(eventBlock->x());
        if (ex <= px && px < ex + W + hw) {
            removeBlockButton->setPos(ex + W - hw, S - hh);
            removeBlockButton->setVisible(true);
            hoveredBlockIndex = -2;
            return;
        }
    }
    const qreal a0 = columnPos + C + S;
    const qreal step = slotStep();
    const int n = actionBlocks.size();
    const qreal k = (px - a0) / step;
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
    hoveredBlockIndex = -1;
}

void EventActionsSet::removeClicked()
{
    if (auto* programScene = qobject_cast<Scene*>(scene()))
        programScene->removeSet(row);
}

void EventActionsSet::addClicked()
{
    if (auto* programScene = qobject_cast<Scene*>(scene()))
        programScene->insertSet(row + 1);
}

void EventActionsSet::removeBlockClicked()
{
    Block* block = nullptr;
    if (hoveredBlockIndex == -2)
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
    if (!scene())
        return;
    scene()->clearSelection();
    setSelected(true);
}

QDomElement EventActionsSet::serialize(QDomDocument& document) const
{
    QDomElement element = document.createElement(QStringLiteral("set"));
    if (eventBlock)
        element.appendChild(eventBlock->serialize(document));
    if (stateFilterBlock)
        element.appendChild(stateFilterBlock->serialize(document));
    for (const Block* action : actionBlocks)
        element.appendChild(action->serialize(document));
    return element;
}

void EventActionsSet::deserialize(const QDomElement& element, QStringList* problems)
{
    const bool advanced = stateFilterBlock != nullptr;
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
        Block* card = Block::deserialize(child, advanced);
        if (!card) {
            report(tr("Error in XML source file at %0:%1: cannot create block %2")
                       .arg(child.lineNumber())
                       .arg(child.columnNumber())
                       .arg(name));
            return;
        }
        if (type != QLatin1String("event") && type != QLatin1String("state") &&
            type != QLatin1String("action")) {
            delete card;
            report(tr("Error in XML source file at %0:%1: unknown block type %2")
                       .arg(child.lineNumber())
                       .arg(child.columnNumber())
                       .arg(type));
            return;
        }
        // A hand-edited file may name a card of another kind than its type
        // says; the card's own kind picks the slot, as the code generator
        // reads every slot as holding its own kind of card.
        const QString kind = card->getType();
        if (kind == QLatin1String("event"))
            setBlock(eventBlock, card);
        else if (kind == QLatin1String("state"))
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
    XmlInput::parse(data, &document);
    deserialize(document.documentElement());
}

QMimeData* EventActionsSet::mimeData() const
{
    QDomDocument document(QStringLiteral("set"));
    document.appendChild(serialize(document));
    auto* data = new QMimeData;
    data->setData(QStringLiteral("EventActionsSet"), document.toByteArray(1));
    return data;
}

} // namespace Velkor::RovixPivra
