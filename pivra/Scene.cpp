#include "Scene.h"

#include "Block.h"
#include "CardFocusChain.h"
#include "EventActionsSet.h"
#include "LoadWarning.h"
#include "PivraPictures.h"
#include "ProgramBounds.h"
#include "SceneLogging.h"
#include "SharedPictures.h"
#include "Style.h"
#include "WideText.h"

#include <QCoreApplication>
#include <QGraphicsLineItem>
#include <QGraphicsSvgItem>
#include <QGraphicsView>
#include <QHash>
#include <QKeyEvent>
#include <QPen>
#include <QScopedValueRollback>

namespace Velkor::RovixPivra {

namespace {

// The element's name, attributes and child elements as text, equal for two
// elements exactly when they have the same name, attributes and children,
// whatever the order of the attributes. Each value is written after its
// length, so that no value can pass for the text around it.
QString contentKey(const QDomElement& element)
{
    QStringList attributes;
    const QDomNamedNodeMap map = element.attributes();
    for (int i = 0; i < map.count(); ++i) {
        const QDomAttr attribute = map.item(i).toAttr();
        attributes.append(attribute.name() + QLatin1Char('=') + QString::number(attribute.value().size()) +
                          QLatin1Char(':') + attribute.value());
    }
    attributes.sort();
    QString key = element.tagName() + QLatin1Char('[') + attributes.join(QLatin1Char(' ')) + QLatin1Char(']');
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        key += QLatin1Char('(') + contentKey(child) + QLatin1Char(')');
    return key;
}

constexpr qreal markerScale = 4;
constexpr int markerGap = 20;
constexpr int viewMargin = 50;
// The scene rectangle leaves room for the markers on the left.
constexpr int sceneLeftMargin = 80;
constexpr int sceneMargin = 40;
// A corrupt file reports this many problems by name, the rest as a count.
constexpr int listedLoadProblems = 10;

QGraphicsSvgItem* createMarker(const QString& fileName)
{
    auto* marker = newPictureItem(fileName);
    marker->setScale(markerScale);
    marker->setVisible(false);
    return marker;
}

} // namespace

Scene::Scene(QObject* parent) : QGraphicsScene(parent)
{
    registerPivraPictures();
    missingBlockMarker = createMarker(QStringLiteral(":/images/pivra/missing_block.svgz"));
    errorMarker = createMarker(QStringLiteral(":/images/pivra/error.svgz"));
    otherErrorMarker = createMarker(QStringLiteral(":/images/pivra/error.svgz"));
    errorLinkLine = new QGraphicsLineItem;
    errorLinkLine->setPen(QPen(Qt::red, 8, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    errorLinkLine->setVisible(false);
    addItem(missingBlockMarker);
    addItem(errorMarker);
    addItem(otherErrorMarker);
    addItem(errorLinkLine);
    createNewEventActionsSet();
    connectSelectionRelay();
}

Scene::~Scene()
{
    // Listeners may be half destroyed by now; nothing is worth telling them.
    blockSignals(true);
    clear(false);
}

void Scene::connectSelectionRelay()
{
    connect(this, &QGraphicsScene::selectionChanged, this, &Scene::highlightChanged);
}

void Scene::connectSet(EventActionsSet* row)
{
    connect(row, &EventActionsSet::contentChanged, this, &Scene::recompile);
    connect(row, &EventActionsSet::undoCheckpoint, this, &Scene::undoCheckpoint);
    connect(row, &EventActionsSet::geometryChanged, this, &Scene::recomputeSceneRect);
    connect(row, &EventActionsSet::removeRequested, this, &Scene::removeSet);
    connect(row, &EventActionsSet::insertRequested, this, &Scene::insertSet);
    connect(row, &EventActionsSet::contentDropped, this, &Scene::ensureOneEmptySetAtEnd);
}

void Scene::markLastRow()
{
    for (int i = 0; i < sets.size(); ++i)
        sets[i]->setLastRow(i == sets.size() - 1);
}

void Scene::appendRow(EventActionsSet* row)
{
    if (!sets.isEmpty())
        sets.last()->setLastRow(false);
    sets.append(row);
    row->setLastRow(true);
    addItem(row);
    recomputeSceneRect();
    connectSet(row);
}

EventActionsSet* Scene::createNewEventActionsSet()
{
    auto* row = new EventActionsSet(sets.size(), advancedMode);
    appendRow(row);
    return row;
}

void Scene::addEventActionsSet(const QDomElement& element, QStringList* problems, const DomColumns& columns)
{
    appendRow(EventActionsSet::fromElement(sets.size(), advancedMode, element, problems, columns));
}

void Scene::addEventActionsSet(EventActionsSet* row)
{
    appendRow(row);
}

bool Scene::canAddRow() const
{
    return sets.size() < ProgramBounds::maxRows;
}

void Scene::insertSet(int row)
{
    if (!canAddRow()) {
        emit rowLimitReached();
        return;
    }
    row = qBound(0, row, sets.size());
    auto* newRow = new EventActionsSet(row, advancedMode);
    sets.insert(row, newRow);
    markLastRow();
    addItem(newRow);
    connectSet(newRow);
    {
        const QScopedValueRollback<bool> batch(relayingOut, true);
        newRow->repositionElements();
    }
    // The rectangle before the rows below move down (their cards stay
    // where they are in the row): a new rectangle indexes every item again
    // anyway, and the rows then move without leaving the old index one by
    // one.
    recomputeSceneRect();
    {
        const QScopedValueRollback<bool> batch(relayingOut, true);
        for (int i = row + 1; i < sets.size(); ++i)
            sets[i]->setRow(i);
    }
    // Selected before the recompilation, which then shows the code once.
    newRow->setSoleSelection();
    setModified(true);
    recompileWithoutSetModified();
    emit undoCheckpoint();
    scrollViewsTo(newRow);
    setModified(true);
}

void Scene::removeSet(int row)
{
    if (row < 0 || row >= sets.size())
        return;
    EventActionsSet* removed = sets.takeAt(row);
    markLastRow();
    removed->disconnect(this);
    // The rectangle first and the row leaves the scene last, as when
    // inserting a row.
    recomputeSceneRect();
    {
        // Each moved row would otherwise compute the rectangle over all rows.
        const QScopedValueRollback<bool> batch(relayingOut, true);
        for (int i = row; i < sets.size(); ++i)
            sets[i]->setRow(i);
    }
    removeItem(removed);
    // Called from the row's own delete button, so the row must outlive it.
    removed->deleteLater();
    ensureOneEmptySetAtEnd();
    recomputeSceneRect();
    setModified(true);
    recompileWithoutSetModified();
    emit undoCheckpoint();
}

void Scene::emptyIndex()
{
    // A new depth of the index's tree empties it, as a new rectangle does.
    const int depth = bspTreeDepth();
    setBspTreeDepth(depth + 1);
    setBspTreeDepth(depth);
}

void Scene::ensureOneEmptySetAtEnd()
{
    // At the bound the last row keeps its cards: a file of one more row
    // would not open again.
    if ((!sets.isEmpty() && sets.last()->isEmpty()) || !canAddRow())
        return;
    EventActionsSet* row = createNewEventActionsSet();
    relayout();
    scrollViewsTo(row);
}

void Scene::relayout()
{
    relayingOut = true;
    for (EventActionsSet* row : qAsConst(sets))
        row->repositionElements();
    relayingOut = false;
    recomputeSceneRect();
}

void Scene::rearrangeSets(int row)
{
    {
        const QScopedValueRollback<bool> batch(relayingOut, true);
        for (int i = qMax(row, 0); i < sets.size(); ++i)
            sets[i]->setRow(i);
    }
    recomputeSceneRect();
}

void Scene::recomputeSceneRect()
{
    if (relayingOut)
        return;
    // Where the rows stand once placed, row i at i row steps: the rectangle
    // can be set before rows move to their places.
    QRectF rows;
    for (int i = 0; i < sets.size(); ++i)
        rows |= QRectF(QPointF(0, i * Style::eventActionsSetRowStep), sets[i]->boundingRect().size());
    const qreal markerWidth = errorMarker->boundingRect().width();
    setSceneRect(rows.x() - markerWidth - sceneLeftMargin, rows.y() - sceneMargin,
                 rows.width() + markerWidth + sceneLeftMargin + sceneMargin,
                 rows.height() + Style::addRemoveButtonHeight + Style::blockSpacing + 2 * sceneMargin);
    emit sceneSizeChanged();
}

void Scene::scrollViewsTo(QGraphicsItem* item)
{
    for (QGraphicsView* view : views())
        view->ensureVisible(item, viewMargin, viewMargin);
}

bool Scene::focusNextControl(bool forward)
{
    QGraphicsItem* control = CardFocusChain::next(*this, focusItem(), forward);
    if (!control)
        return false;
    control->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    scrollViewsTo(control);
    return true;
}

bool Scene::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // Ignored at the last control: the view passes the keyboard on.
            key->setAccepted(
                focusNextControl(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier)));
            return true;
        }
    }
    return QGraphicsScene::event(event);
}

void Scene::focusInEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason) {
        QGraphicsScene::focusInEvent(event);
        return;
    }
    // Reached by the keyboard: the first control, or with Shift+Tab the
    // last, whatever had the keyboard in here before.
    QFocusEvent entered(QEvent::FocusIn, Qt::OtherFocusReason);
    QGraphicsScene::focusInEvent(&entered);
    setFocusItem(nullptr);
    if (!focusNextControl(reason == Qt::TabFocusReason))
        event->ignore();
}

EventActionsSet* Scene::getSelectedSet() const
{
    for (QGraphicsItem* item : selectedItems()) {
        if (auto* row = dynamic_cast<EventActionsSet*>(item))
            return row;
    }
    return nullptr;
}

bool Scene::isSetLast(unsigned int row) const
{
    for (int i = int(row) + 1; i < sets.size(); ++i) {
        if (!sets[i]->isEmpty())
            return false;
    }
    return true;
}

bool Scene::isEmpty() const
{
    return sets.isEmpty() || (sets.size() == 1 && sets.first()->isEmpty());
}

QGraphicsItem* Scene::addEvent(const QString& name)
{
    Block* card = Block::createBlock(name, advancedMode, nullptr);
    if (!card) {
        qCWarning(lcPivraScene) << "no event card named" << name;
        return nullptr;
    }
    EventActionsSet* target = getSelectedSet();
    if (target) {
        target->addEventBlock(card);
    } else {
        for (EventActionsSet* row : qAsConst(sets)) {
            if (!row->hasEventBlock()) {
                target = row;
                break;
            }
        }
        if (!target && !canAddRow()) {
            delete card;
            emit rowLimitReached();
            return nullptr;
        }
        if (!target)
            target = createNewEventActionsSet();
        target->addEventBlock(card);
        clearSelection();
    }
    ensureOneEmptySetAtEnd();
    return target;
}

QGraphicsItem* Scene::addAction(const QString& name)
{
    Block* card = Block::createBlock(name, advancedMode, nullptr);
    if (!card) {
        qCWarning(lcPivraScene) << "no action card named" << name;
        return nullptr;
    }
    EventActionsSet* target = getSelectedSet();
    if (target) {
        // A row holds each action once.
        if (target->hasActionBlock(name)) {
            delete card;
            return target;
        }
        target->addActionBlock(card, -1);
        ensureOneEmptySetAtEnd();
        return target;
    }
    for (EventActionsSet* row : qAsConst(sets)) {
        if (!row->hasAnyActionBlock()) {
            target = row;
            break;
        }
    }
    if (!target && !canAddRow()) {
        delete card;
        emit rowLimitReached();
        return nullptr;
    }
    if (!target)
        target = createNewEventActionsSet();
    target->addActionBlock(card, -1);
    clearSelection();
    ensureOneEmptySetAtEnd();
    return target;
}

void Scene::setAdvanced(bool advanced)
{
    if (advanced == advancedMode)
        return;
    advancedMode = advanced;
    // One compilation and one undo snapshot for the whole switch, not one
    // per changed card: buttons moved back to their simple-mode states would
    // each ask for a snapshot of the whole program.
    for (EventActionsSet* row : qAsConst(sets)) {
        disconnect(row, &EventActionsSet::contentChanged, this, &Scene::recompile);
        disconnect(row, &EventActionsSet::undoCheckpoint, this, &Scene::undoCheckpoint);
        row->setAdvanced(advanced);
        connect(row, &EventActionsSet::contentChanged, this, &Scene::recompile);
        connect(row, &EventActionsSet::undoCheckpoint, this, &Scene::undoCheckpoint);
    }
    setModified(true);
    recompileWithoutSetModified();
    emit undoCheckpoint();
}

bool Scene::isAnyAdvancedFeature() const
{
    for (const EventActionsSet* row : sets) {
        if (row->isAnyAdvancedFeature())
            return true;
    }
    return false;
}

void Scene::recompile()
{
    setModified(true);
    recompileWithoutSetModified();
}

void Scene::setModified(bool value)
{
    modified = value;
    emit modifiedStatusChanged(value);
}

qreal Scene::rowMiddle(int row) const
{
    const EventActionsSet* set = sets[row];
    return set->y() + set->innerBoundingRect().height() / 2;
}

void Scene::placeMarker(QGraphicsItem* marker, int row) const
{
    const QSizeF size = errorMarker->boundingRect().size() * errorMarker->scale();
    marker->setPos(-(size.width() + markerGap), rowMiddle(row) - size.height() / 2);
}

void Scene::recompileWithoutSetModified()
{
    compilationResult = compiler.compile(this);
    codeKnown = false;
    const Compiler::CompilationResult& result = compilationResult;
    const bool missing =
        result.errorType == Compiler::MissingEvent || result.errorType == Compiler::MissingAction;
    // A missing card in the last row is work in progress, not an error.
    const bool incomplete = missing && isSetLast(unsigned(qMax(result.errorRow, 0)));

    missingBlockMarker->setVisible(incomplete);
    errorMarker->setVisible(!incomplete && result.errorRow != -1);
    otherErrorMarker->setVisible(result.otherRow != -1);
    errorLinkLine->setVisible(result.otherRow != -1);

    for (EventActionsSet* row : qAsConst(sets)) {
        const bool marked = row->getRow() == result.errorRow || row->getRow() == result.otherRow;
        row->setErrorType(marked ? result.errorType : Compiler::NoError);
    }

    const bool errorRowValid = result.errorRow >= 0 && result.errorRow < sets.size();
    if (incomplete && errorRowValid) {
        placeMarker(missingBlockMarker, result.errorRow);
    } else if (errorRowValid) {
        placeMarker(errorMarker, result.errorRow);
        if (result.otherRow >= 0 && result.otherRow < sets.size()) {
            placeMarker(otherErrorMarker, result.otherRow);
            const QSizeF size = errorMarker->boundingRect().size() * errorMarker->scale();
            const qreal x = -(size.width() / 2 + markerGap);
            errorLinkLine->setLine(x, rowMiddle(result.otherRow) + size.height() + markerGap, x,
                                   rowMiddle(result.errorRow) - size.height() - markerGap);
        }
    }

    update();
    emit contentRecompiled();
}

QStringList Scene::getCode() const
{
    if (!codeKnown) {
        code.clear();
        for (const std::wstring* block = compiler.beginCode(); block != compiler.endCode(); ++block)
            code.append(fromWideText(*block));
        codeKnown = true;
    }
    return code;
}

int Scene::getSelectedSetCodeId() const
{
    const EventActionsSet* row = getSelectedSet();
    return row ? compiler.getSetToCodeIdMap(row->getRow()) : -1;
}

void Scene::clear(bool advanced)
{
    disconnect(this, &QGraphicsScene::selectionChanged, this, &Scene::highlightChanged);
    // Taken out one by one, each row would search the scene's lists of items;
    // the scene's own clearing deletes them all at the same cost each. The
    // markers stay.
    const QList<QGraphicsItem*> markers{missingBlockMarker, errorMarker, otherErrorMarker, errorLinkLine};
    for (QGraphicsItem* marker : markers)
        removeItem(marker);
    // Items still waiting for the scene's polish (no event loop ran since
    // they came, as in a tool that reads a program and quits) are each
    // looked up in the whole waiting list when deleted: polish them first.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    QGraphicsScene::clear();
    sets.clear();
    for (QGraphicsItem* marker : markers)
        addItem(marker);
    setSceneRect(QRectF());
    hideMarkers();
    connectSelectionRelay();
    setModified(false);
    advancedMode = advanced;
}

void Scene::hideMarkers()
{
    missingBlockMarker->setVisible(false);
    errorMarker->setVisible(false);
    otherErrorMarker->setVisible(false);
    errorLinkLine->setVisible(false);
}

void Scene::reset()
{
    clear(advancedMode);
    createNewEventActionsSet();
    compilationResult = compiler.compile(this);
    codeKnown = false;
}

QDomElement Scene::serialize(QDomDocument& document) const
{
    QDomElement program = document.createElement(QStringLiteral("program"));
    program.setAttribute(QStringLiteral("advanced_mode"), advancedMode ? 1 : 0);
    for (const EventActionsSet* row : sets)
        program.appendChild(row->serialize(document));
    return program;
}

void Scene::deserialize(const QDomElement& element, const DomColumns& columns)
{
    const bool advanced =
        element.attribute(QStringLiteral("advanced_mode"), QStringLiteral("false")).toInt() != 0;
    QStringList problems = readRows(element, advanced, columns);
    // Cards that only the advanced mode offers (a state card, the timer or
    // the set-state action) generate code that uses what only that mode
    // declares: a simple-mode program holding them is read in advanced mode,
    // so that it compiles and keeps every card.
    if (!advanced && isAnyAdvancedFeature())
        problems = readRows(element, true, columns);
    reportLoadProblems(problems);
}

QStringList Scene::readRows(const QDomElement& element, bool advanced, const DomColumns& columns)
{
    clear(advanced);
    QStringList problems;
    {
        // The rectangle is computed once, over all rows read.
        const QScopedValueRollback<bool> batch(relayingOut, true);
        for (QDomElement child = element.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement()) {
            if (child.tagName() == QLatin1String("set"))
                addEventActionsSet(child, &problems, columns);
        }
    }
    recomputeSceneRect();
    ensureOneEmptySetAtEnd();
    return problems;
}

void Scene::restore(const QDomElement& element)
{
    const bool advanced =
        element.attribute(QStringLiteral("advanced_mode"), QStringLiteral("false")).toInt() != 0;
    if (advanced != advancedMode) {
        // Every card changes its look with the mode.
        deserialize(element);
        return;
    }
    QVector<QDomElement> rows;
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("set"))
            rows.append(child);
    }
    QDomDocument scratch;
    QVector<QString> shownKeys;
    shownKeys.reserve(sets.size());
    for (const EventActionsSet* row : qAsConst(sets))
        shownKeys.append(contentKey(row->serialize(scratch)));
    QVector<QString> newKeys;
    newKeys.reserve(rows.size());
    for (const QDomElement& row : qAsConst(rows))
        newKeys.append(contentKey(row));
    restoreRows(keptRows(shownKeys, newKeys), [&rows](int i) { return rows[i]; });
}

QVector<int> Scene::keptRows(const QVector<QString>& shownKeys, const QVector<QString>& newKeys)
{
    const int oldCount = shownKeys.size();
    const int count = newKeys.size();
    QVector<int> kept(count, -1);
    // An edit changes the rows in one place: the rows before it and after
    // it are the same, found from both ends.
    int prefix = 0;
    for (; prefix < oldCount && prefix < count && shownKeys[prefix] == newKeys[prefix]; ++prefix)
        kept[prefix] = prefix;
    int suffix = 0;
    for (; suffix < oldCount - prefix && suffix < count - prefix &&
           shownKeys[oldCount - 1 - suffix] == newKeys[count - 1 - suffix];
         ++suffix)
        kept[count - 1 - suffix] = oldCount - 1 - suffix;
    // Between them the same rows may stand elsewhere: rows exchanged, or a
    // row removed from a full program, which then ends on a new empty row
    // rather than on the row below the removed one. Each new row there keeps
    // the first shown row with its key that no other row kept.
    QHash<QString, QVector<int>> unkept; // shown rows by key, the last first
    for (int i = oldCount - suffix - 1; i >= prefix; --i)
        unkept[shownKeys[i]].append(i);
    for (int i = prefix; i < count - suffix; ++i) {
        const auto same = unkept.find(newKeys[i]);
        if (same != unkept.end() && !same->isEmpty())
            kept[i] = same->takeLast();
    }
    return kept;
}

void Scene::restoreRows(const QVector<int>& kept, const std::function<QDomElement(int)>& element)
{
    // As after a rebuild: nothing selected, no marker, and no selection
    // change reported on the way.
    disconnect(this, &QGraphicsScene::selectionChanged, this, &Scene::highlightChanged);
    clearSelection();
    const int count = kept.size();
    QStringList problems;
    // The shown rows, less each one that a new row keeps: those that go.
    QList<EventActionsSet*> gone = sets;
    QList<EventActionsSet*> rows;
    rows.reserve(count);
    QList<EventActionsSet*> added;
    for (int i = 0; i < count; ++i) {
        if (kept[i] >= 0) {
            rows.append(gone[kept[i]]);
            gone[kept[i]] = nullptr;
            continue;
        }
        auto* row = EventActionsSet::fromElement(i, advancedMode, element(i), &problems);
        rows.append(row);
        added.append(row);
    }
    gone.removeAll(nullptr);
    sets = rows;
    // The rectangle first, then the kept rows move to their new places, and
    // only then rows come and go: moved rows then stay out of the old index.
    recomputeSceneRect();
    int moved = 0;
    for (int i = 0; i < count; ++i)
        moved += kept[i] >= 0 && kept[i] != i;
    // A rectangle of the same size (a row removed at the bound, where an
    // empty row takes its place, or put back) leaves the index as it was;
    // when most rows move, emptying it costs less than taking each of them
    // out of it.
    if (2 * moved > count)
        emptyIndex();
    {
        const QScopedValueRollback<bool> batch(relayingOut, true);
        for (int i = 0; i < count; ++i) {
            if (kept[i] >= 0 && kept[i] != i)
                sets[i]->setRow(i);
        }
    }
    for (EventActionsSet* row : qAsConst(added)) {
        addItem(row);
        connectSet(row);
    }
    for (EventActionsSet* row : qAsConst(gone)) {
        removeItem(row);
        delete row;
    }
    markLastRow();
    recomputeSceneRect();
    hideMarkers();
    connectSelectionRelay();
    setModified(false);
    ensureOneEmptySetAtEnd();
    reportLoadProblems(problems);
}

// Snapshots are the scene's own text: a fixed head, one set element per row
// as the row writes it, a fixed tail. The rows whose text is unchanged are
// kept without parsing anything; only the others are parsed, each alone.
// False, with nothing changed, for any other text.
bool Scene::restoreChangedRows(const QString& text)
{
    const QString head = snapshotHead(advancedMode);
    const QLatin1String tail("</program>\n");
    const QLatin1String emptyRow(" <set/>\n");
    const QLatin1String rowStart(" <set>\n");
    const QLatin1String rowEnd("\n </set>\n");
    if (!text.startsWith(head))
        return false;
    QVector<QString> rows;
    int position = head.size();
    while (position < text.size() - tail.size()) {
        const QStringRef rest = text.midRef(position);
        int length = 0;
        if (rest.startsWith(emptyRow)) {
            length = emptyRow.size();
        } else if (rest.startsWith(rowStart)) {
            const int end = text.indexOf(rowEnd, position);
            if (end < 0)
                return false;
            length = end + rowEnd.size() - position;
        } else {
            return false;
        }
        rows.append(text.mid(position, length));
        position += length;
    }
    if (text.midRef(position) != tail)
        return false;

    // A row's text is its key: only the rows that no shown row has are
    // parsed, each alone.
    QVector<QString> shown;
    shown.reserve(sets.size());
    for (const EventActionsSet* row : qAsConst(sets))
        shown.append(row->snapshotText());
    const QVector<int> kept = keptRows(shown, rows);
    QVector<QDomElement> parsed(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        if (kept[i] >= 0)
            continue;
        QDomDocument row;
        if (!row.setContent(rows[i]))
            return false;
        parsed[i] = row.documentElement();
    }
    restoreRows(kept, [&parsed](int row) { return parsed[row]; });
    return true;
}

// A corrupt file can hold a bad card in every row; one warning lists them
// all instead of one modal box per row.
void Scene::reportLoadProblems(const QStringList& problems)
{
    if (problems.isEmpty())
        return;
    QString text;
    if (problems.size() == 1) {
        text = problems.first();
    } else {
        text = tr("%n rows could not be read completely:", nullptr, problems.size());
        for (int i = 0; i < problems.size() && i < listedLoadProblems; ++i)
            text += QLatin1Char('\n') + problems[i];
        if (problems.size() > listedLoadProblems)
            text += QLatin1Char('\n') + tr("and %n more.", nullptr, problems.size() - listedLoadProblems);
    }
    LoadWarning::show(EventActionsSet::tr("Loading"), text);
}

// What a document named "scene" holding the program element writes before
// the first row, indented by one.
QString Scene::snapshotHead(bool advanced)
{
    return QStringLiteral("<!DOCTYPE scene>\n<program advanced_mode=\"%1\">\n").arg(advanced ? 1 : 0);
}

QString Scene::toString() const
{
    if (sets.isEmpty()) {
        QDomDocument document(QStringLiteral("scene"));
        document.appendChild(serialize(document));
        return document.toString(1);
    }
    // The text of that document, put together from the rows' own texts, of
    // which only the changed rows are written again.
    QString text = snapshotHead(advancedMode);
    for (const EventActionsSet* row : sets)
        text += row->snapshotText();
    text += QLatin1String("</program>\n");
    return text;
}

void Scene::fromString(const QString& text)
{
    if (restoreChangedRows(text))
        return;
    QDomDocument document(QStringLiteral("scene"));
    document.setContent(text);
    restore(document.firstChildElement());
}

} // namespace Velkor::RovixPivra
