/*
 * Base card of the programming scene, with the factory and table that map a card's name to its
 * class, numeric id, label and row kind. A card exposes numbered values through getValue and
 * setValue, and saves them as value0, value1 and so on attributes of a block element, the same
 * form used as drag data. mouseMoveEvent starts a drag with a half-transparent picture rendered by
 * walking the card's child items, and the row holding the card learns the outcome through dropped.
 * Subclass value drags bracket a change with clearChangedFlag and setChangedFlag, so a release
 * emits at most one undo checkpoint.
 */
#include "Block.h"

#include "AccEventBlock.h"
#include "ArrowButtonsEventBlock.h"
#include "BottomColorActionBlock.h"
#include "ClapEventBlock.h"
#include "DragRunner.h"
#include "MoveActionBlock.h"
#include "PivraPictures.h"
#include "ProxEventBlock.h"
#include "ProxGroundEventBlock.h"
#include "ResizingView.h"
#include "SoundActionBlock.h"
#include "StateFilterActionBlock.h"
#include "StateFilterCheckBlock.h"
#include "Style.h"
#include "TimeoutEventBlock.h"
#include "TimerActionBlock.h"
#include "TopColorActionBlock.h"
#include "XmlInput.h"

#include <QApplication>
#include <QDrag>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionGraphicsItem>
#include <stdexcept>

namespace Velkor {
namespace RovixPivra {

namespace {

// One entry of the card table: the serialized name, the id, the untranslated label and the kind.
struct CardName
{
    const char* name;
    unsigned id;
    const char* label;
    // The kind of card that createBlock builds for the name.
    const char* kind;
};

// The 4-bit ids go into the compressed debug payload; they must never change.
const CardName cardNames[] = {
    {"button", 1, QT_TRANSLATE_NOOP("Velkor::RovixPivra::Block", "buttons"), "event"},
    {"prox", 2, QT_TRANSLATE_NOOP("Velkor::RovixPivra::Block", "horizontal proximity sensors"), "event"},
    {"proxground", 3, QT_TRANSLATE_NOOP("Velkor::RovixPivra::Block", "ground proximity sensors"), "event"},
    {"acc", 4, QT_TRANSLATE_NOOP("Velkor::RovixPivra::Block", "tap detection / tilt"), "event"},
    {"clap", 5, QT_TRANSLATE_NOOP("Velkor::RovixPivra::Block", "clap detection"), "event"},
    {"timeout", 6, QT_TRANSLATE_NOOP("Velkor::RovixPivra::Block", "timer elapsed"), "event"},
    {"statefilter", 7, QT_TRANSLATE_NOOP("Velkor::RovixPivra::Block", "state filter"), "state"},
    {"move", 8, QT_TRANSLATE_NOOP("Velkor::RovixPivra::Block", "motors"), "action"},
    {"colortop", 9, QT_TRANSLATE_NOOP("Velkor::RovixPivra::Block", "top colour"), "action"},
    {"colorbottom", 10, QT_TRANSLATE_NOOP("Velkor::RovixPivra::Block", "bottom colour"), "action"},
    {"sound", 11, QT_TRANSLATE_NOOP("Velkor::RovixPivra::Block", "music"), "action"},
    {"timer", 12, QT_TRANSLATE_NOOP("Velkor::RovixPivra::Block", "timer"), "action"},
    {"setstate", 13, QT_TRANSLATE_NOOP("Velkor::RovixPivra::Block", "state"), "action"},
};

// Linear search of the table; nullptr for a name it does not list.
const CardName* findCardName(const QString& name)
{
    for (const CardName& card : cardNames)
        if (name == QLatin1String(card.name))
            return &card;
    return nullptr;
}

// Drag data may come from any program: read within bounds, else nothing.
QDomElement documentElementOf(const QByteArray& data)
{
    // On a parse failure the element is null and its attributes read as empty, so callers get an
    // empty type or name and deserialize gets no card.
    QDomDocument document;
    if (!XmlInput::parse(data, &document).ok())
        return {};
    return document.documentElement();
}

} // namespace

// The robot's body drawn inside a card, shifted down by yShift; up leaves out the wheels.
Block::RovixBody::RovixBody(QGraphicsItem* parent, const QColor& bodyColor, int yShift, bool up)
    : QGraphicsItem(parent), bodyColor(bodyColor), yShift(yShift), up(up)
{}

QRectF Block::RovixBody::boundingRect() const
{
    // A 256 square centred on the origin, moved by yShift like the drawing.
    return QRectF(-128, yShift - 128, 256, 256);
}

void Block::RovixBody::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    drawBody(painter, 0, yShift, up, bodyColor);
}

void Block::RovixBody::drawBody(QPainter* painter, int xShift, int yShift, bool up, const QColor& color)
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
    // The top half of an ellipse (2880 sixteenths of a degree) over a rounded rectangle; black
    // wheels stand at both sides unless up is set.
    painter->drawChord(QRectF(xShift - 124, yShift - 118, 248, 144), 0, 2880);
    painter->drawRoundedRect(QRectF(xShift - 124, yShift - 52, 248, 176), 5, 5);
    if (!up) {
        painter->setBrush(Qt::black);
        painter->drawRect(QRect(QPoint(xShift - 128, yShift + 30), QPoint(xShift - 111, yShift + 109)));
        painter->drawRect(QRect(QPoint(xShift + 110, yShift + 30), QPoint(xShift + 127, yShift + 109)));
    }
}

Block::Block(const QString& type, const QString& name, QGraphicsItem* parent)
    : QGraphicsObject(parent), type(type), name(name)
{
    registerPivraPictures();
    setFlag(QGraphicsItem::ItemIsMovable);
    // Every part that takes the pointer lies within the card, so the scene
    // indexes the card alone and finds its parts through it: rows moved by an
    // insertion or removal then re-index one item per card, not every part.
    setFlag(QGraphicsItem::ItemContainsChildrenInShape);
    // Only the left button reaches the card and the overrides of its subclasses.
    setAcceptedMouseButtons(Qt::LeftButton);
}

// Only the four sensor cards take advanced; an unknown name gives nullptr, which the caller must
// check.
Block* Block::createBlock(const QString& name, bool advanced, QGraphicsItem* parent)
{
    if (name == QLatin1String("button"))
        return new ArrowButtonsEventBlock(advanced, parent);
    if (name == QLatin1String("prox"))
        return new ProxEventBlock(advanced, parent);
    if (name == QLatin1String("proxground"))
        return new ProxGroundEventBlock(advanced, parent);
    if (name == QLatin1String("acc"))
        return new AccEventBlock(advanced, parent);
    if (name == QLatin1String("clap"))
        return new ClapEventBlock(parent);
    if (name == QLatin1String("timeout"))
        return new TimeoutEventBlock(parent);
    if (name == QLatin1String("statefilter"))
        return new StateFilterCheckBlock(parent);
    if (name == QLatin1String("move"))
        return new MoveActionBlock(parent);
    if (name == QLatin1String("colortop"))
        return new TopColorActionBlock(parent);
    if (name == QLatin1String("colorbottom"))
        return new BottomColorActionBlock(parent);
    if (name == QLatin1String("sound"))
        return new SoundActionBlock(parent);
    if (name == QLatin1String("timer"))
        return new TimerActionBlock(parent);
    if (name == QLatin1String("setstate"))
        return new StateFilterActionBlock(parent);
    return nullptr;
}

// Returns the row kind for an element whose type is one of the three kinds and whose name is in
// the table, and an empty string otherwise; the type is not compared with the kind.
QString Block::rowSlotOf(const QDomElement& element)
{
    const QString type = element.attribute(QStringLiteral("type"));
    if (type != QLatin1String("event") && type != QLatin1String("state") && type != QLatin1String("action"))
        return {};
    const CardName* card = findCardName(element.attribute(QStringLiteral("name")));
    return card ? QString::fromLatin1(card->kind) : QString();
}

unsigned Block::getNameAsUInt4() const
{
    const CardName* card = findCardName(name);
    // An unknown name has no id, so it throws rather than returning a value.
    if (!card)
        throw std::runtime_error("unknown name");
    return card->id;
}

QString Block::getTranslatedName() const
{
    const CardName* card = findCardName(name);
    if (!card)
        return QStringLiteral("unknown block name");
    // tr looks the label up in this class's context, the same context the table marks the labels
    // with.
    return tr(card->label);
}

bool Block::isAnyValueSet() const
{
    // Only positive values count; zero and negative values leave the card reading as unset.
    for (unsigned i = 0; i < valuesCount(); ++i)
        if (getValue(i) > 0)
            return true;
    return false;
}

// Cards without an advanced form ignore the call.
void Block::setAdvanced(bool) {}

void Block::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(Style::blockCurrentColor(type));
    painter->drawRoundedRect(boundingRect(), 5, 5);
}

QRectF Block::boundingRect() const
{
    return QRectF(0, 0, Style::blockWidth, Style::blockHeight);
}

QImage Block::image(qreal factor)
{
    const QRectF r = boundingRect();
    // The picture is the bounding rectangle scaled and cut to whole pixels, and starts fully
    // transparent.
    QImage result(int(r.width() * factor), int(r.height() * factor), QImage::Format_ARGB32);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    // Scales first and then moves the bounding rectangle's corner to the origin, both in card
    // units.
    painter.scale(factor, factor);
    painter.translate(-r.x(), -r.y());
    render(painter);
    painter.end();
    return result;
}

QImage Block::translucidImage(qreal factor)
{
    QImage result = image(factor);
    for (int y = 0; y < result.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        // Every pixel's alpha becomes 0x80, half opaque, and its colour bits stay; the format is
        // not premultiplied, so the alpha is set directly.
        for (int x = 0; x < result.width(); ++x)
            line[x] = (line[x] & 0x00ffffffu) | 0x80000000u;
    }
    return result;
}

void Block::render(QPainter& painter)
{
    QStyleOptionGraphicsItem option;
    option.exposedRect = boundingRect();
    // Paints without a scene: the card itself, then its visible children through their own
    // transforms.
    paint(&painter, &option, nullptr);
    renderChildItems(painter, this, option);
}

void Block::renderChildItems(QPainter& painter, QGraphicsItem* item, QStyleOptionGraphicsItem& option)
{
    for (QGraphicsItem* child : item->childItems()) {
        if (!child->isVisible())
            continue;
        painter.save();
        // Rebuilds the child's transform by hand: position, rotation about its transform origin,
        // then scale, with opacity multiplied down the tree.
        painter.translate(child->pos());
        painter.translate(child->transformOriginPoint());
        painter.rotate(child->rotation());
        painter.translate(-child->transformOriginPoint());
        painter.scale(child->scale(), child->scale());
        painter.setOpacity(painter.opacity() * child->opacity());
        // A child's own children are painted before the child, so they lie under it in the
        // picture; a hidden child hides its whole subtree.
        renderChildItems(painter, child, option);
        child->paint(&painter, &option, nullptr);
        painter.restore();
    }
}

void Block::resetValues()
{
    // Each value goes through setValue, so each card's own rules apply to 0 as to any other value.
    for (unsigned i = 0; i < valuesCount(); ++i)
        setValue(i, 0);
}

QMimeData* Block::mimeData() const
{
    QDomDocument document(QStringLiteral("block"));
    document.appendChild(serialize(document));
    auto* mime = new QMimeData();
    // Stored under the Block format with one-space indentation.
    mime->setData(QStringLiteral("Block"), document.toByteArray(1));
    return mime;
}

QDomElement Block::serialize(QDomDocument& document) const
{
    QDomElement element = document.createElement(QStringLiteral("block"));
    element.setAttribute(QStringLiteral("type"), type);
    element.setAttribute(QStringLiteral("name"), name);
    for (unsigned i = 0; i < valuesCount(); ++i)
        element.setAttribute(QStringLiteral("value%1").arg(i), getValue(i));
    return element;
}

Block* Block::deserialize(const QDomElement& element, bool advanced)
{
    // Built without a parent; the caller places it.
    Block* block = createBlock(element.attribute(QStringLiteral("name")), advanced, nullptr);
    if (!block)
        return nullptr;
    // A missing value keeps the card's default, and every value still goes through setValue so that
    // the card alone decides which values it accepts.
    for (unsigned i = 0; i < block->valuesCount(); ++i) {
        const QString text =
            element.attribute(QStringLiteral("value%1").arg(i), QString::number(block->getValue(i)));
        // Text that is not a decimal integer reads as 0.
        block->setValue(i, text.toInt(nullptr, 10));
    }
    return block;
}

Block* Block::deserialize(const QByteArray& data, bool advanced)
{
    // Data that does not parse gives a null element and so nullptr.
    return deserialize(documentElementOf(data), advanced);
}

QString Block::deserializeType(const QByteArray& data)
{
    return documentElementOf(data).attribute(QStringLiteral("type"));
}

QString Block::deserializeName(const QByteArray& data)
{
    return documentElementOf(data).attribute(QStringLiteral("name"));
}

void Block::clearChangedFlag()
{
    changed = false;
}

void Block::setChangedFlag()
{
    changed = true;
}

// Called when a value drag ends: one undo checkpoint for the whole drag, and none if nothing
// changed.
void Block::emitUndoCheckpointAndClearIfChanged()
{
    if (changed)
        emit undoCheckpoint();
    changed = false;
}

void Block::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    // Only a value drag is ended here; every other release goes to the base item.
    if (!valueDragging) {
        QGraphicsObject::mouseReleaseEvent(event);
        return;
    }
    valueDragging = false;
    emitUndoCheckpointAndClearIfChanged();
}

void Block::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    const QLineF travel(QPointF(event->screenPos()), QPointF(event->buttonDownScreenPos(Qt::LeftButton)));
    // Below the start distance nothing happens, so a plain click never starts a drag.
    if (QApplication::startDragDistance() > travel.length())
        return;

    // The dragged picture matches the card's size on screen. A scene shown by
    // no view, or by a view that does not scale to its width, uses the
    // card's own size.
    QGraphicsView* view = scene() && !scene()->views().isEmpty() ? scene()->views().first() : nullptr;
    const auto* resizingView = qobject_cast<ResizingView*>(view);
    const qreal viewScale = resizingView ? resizingView->getComputedScale() : 1.0;
    // The hot spot is the pointer's offset from the card's top-left corner in view pixels, or in
    // card units when no view shows the scene.
    const QPoint hotSpot =
        view ? view->mapFromScene(event->scenePos()) -
                   view->mapFromScene(mapRectToScene(boundingRect())).boundingRect().topLeft()
             : event->pos().toPoint();
    // A state card is always copied out of its row: a row keeps its filter until it is removed there.
    const bool copy = (event->modifiers() & Qt::ControlModifier) || name == QLatin1String("statefilter");

    auto* drag = new QDrag(event->widget());
    // The QDrag takes ownership of the mime data.
    drag->setMimeData(mimeData());
    drag->setHotSpot(hotSpot);
    drag->setPixmap(QPixmap::fromImage(translucidImage(viewScale)));

    // beingDragged holds while the drag runs; keepAfterDrop starts false on each drag and is read
    // once the drag ends.
    beingDragged = true;
    keepAfterDrop = false;
    QPointer<Block> self(this);
    const Qt::DropAction action = DragRunner::exec(drag, copy ? Qt::CopyAction : Qt::MoveAction);
    // The nested loop may have deleted this card, for instance with its row.
    if (!self)
        return;
    // beingDragged clears whatever the outcome; a cancelled drag emits nothing, and dropped
    // carries true only for a move not marked keepAfterDrop.
    beingDragged = false;
    // The row holding the card, if any, takes it out after a move and
    // reports the change.
    if (action != Qt::IgnoreAction)
        emit dropped(!copy && !keepAfterDrop);
}

void Block::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // Emitted before the base item handles the press.
    emit pressed();
    QGraphicsObject::mousePressEvent(event);
}

} // namespace RovixPivra
} // namespace Velkor
