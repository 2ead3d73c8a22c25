#pragma once

#include "Compiler.h"
#include "DomColumns.h"

#include <QDomDocument>
#include <QDomElement>
#include <QGraphicsScene>
#include <QList>
#include <QStringList>
#include <QVector>

#include <functional>

class QGraphicsLineItem;
class QGraphicsSvgItem;

namespace Velkor::RovixPivra {

class EventActionsSet;

// The visual program: rows one below the other, ending with one empty row
// unless it holds as many rows as it can. Every change recompiles the whole
// program and marks the rejected rows.
class Scene : public QGraphicsScene
{
    Q_OBJECT

public:
    using SetsConstIterator = QList<EventActionsSet*>::const_iterator;

    // The editing widget passes itself, which also becomes the parent.
    explicit Scene(QObject* parent = nullptr);
    ~Scene() override;

    EventActionsSet* createNewEventActionsSet();
    // `columns` turns the columns of the element's nodes into characters.
    void addEventActionsSet(const QDomElement& element, QStringList* problems = nullptr,
                            const DomColumns& columns = DomColumns());
    void addEventActionsSet(EventActionsSet* row);
    // A program holds at most ProgramBounds::maxRows rows, the empty last
    // row included, as many as the editor reads back: a row asked for beyond
    // that (a row button, a palette card with no row free) emits
    // rowLimitReached instead. At the bound the last row may hold cards,
    // with no empty row after it.
    void insertSet(int row);
    void removeSet(int row);
    void ensureOneEmptySetAtEnd();
    void relayout();
    void rearrangeSets(int row);
    void recomputeSceneRect();

    EventActionsSet* getSetRow(int index) const { return sets[index]; }
    int setsCount() const { return sets.size(); }
    SetsConstIterator setsBegin() const { return sets.cbegin(); }
    SetsConstIterator setsEnd() const { return sets.cend(); }
    EventActionsSet* getSelectedSet() const;
    bool isSetLast(unsigned int row) const;
    bool isEmpty() const;

    QGraphicsItem* addEvent(const QString& name);
    QGraphicsItem* addAction(const QString& name);

    void setAdvanced(bool advanced);
    bool getAdvanced() const { return advancedMode; }
    bool isAnyAdvancedFeature() const;
    void setModified(bool modified);
    bool isModified() const { return modified; }
    // Whether the generated code sends each row's content to the debug log;
    // the editing widget keeps this in step with its own switch.
    bool debugLog() const { return debugLogEnabled; }
    void setDebugLog(bool enabled) { debugLogEnabled = enabled; }

    QStringList getCode() const;
    int getSelectedSetCodeId() const;
    const Compiler& getCompiler() const { return compiler; }

    QGraphicsSvgItem* getMissingBlockMarker() const { return missingBlockMarker; }
    QGraphicsSvgItem* getErrorMarker() const { return errorMarker; }
    QGraphicsSvgItem* getOtherErrorMarker() const { return otherErrorMarker; }
    QGraphicsLineItem* getErrorLinkLine() const { return errorLinkLine; }

    void clear(bool advanced);
    void reset();
    QDomElement serialize(QDomDocument& document) const;
    // Problems name where the text the element was read from holds them,
    // their columns turned into characters by `columns`.
    void deserialize(const QDomElement& element, const DomColumns& columns = DomColumns());
    // The same outcome as deserialize, for a program of the same mode
    // without rebuilding the rows that already hold the same cards.
    void restore(const QDomElement& element);
    // The program as snapshot text, and back: the undo history's form. A
    // snapshot is restored, so only the rows that differ are built again.
    QString toString() const;
    void fromString(const QString& text);

    Compiler::CompilationResult compilationResult;

protected:
    // Tab and Shift+Tab go through the controls of the cards in reading
    // order (CardFocusChain), then on to the widgets around the view.
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

signals:
    void highlightChanged();
    void contentRecompiled();
    void undoCheckpoint();
    void modifiedStatusChanged(bool modified);
    void sceneSizeChanged();
    // A row was asked for and refused: the program holds as many as it can.
    void rowLimitReached();

public slots:
    void recompile();
    void recompileWithoutSetModified();

private:
    bool canAddRow() const;
    // Rows of a program element read afresh in the given mode; what could
    // not be read, for one report.
    QStringList readRows(const QDomElement& element, bool advanced, const DomColumns& columns);
    void connectSet(EventActionsSet* row);
    void appendRow(EventActionsSet* row);
    // The new rows replace the shown ones: new row i is the shown row
    // kept[i], moved to its place, or where that is -1 a row built from
    // element(i). Shown rows that no new row keeps go.
    void restoreRows(const QVector<int>& kept, const std::function<QDomElement(int)>& element);
    // For each new row, the shown row that it keeps, or -1: rows are the
    // same when their keys are equal, and each shown row is kept once at
    // most, whatever the number of rows or where they moved.
    static QVector<int> keptRows(const QVector<QString>& shownKeys, const QVector<QString>& newKeys);
    bool restoreChangedRows(const QString& text);
    // Takes every item out of the scene's spatial index, which indexes them
    // all again when next asked.
    void emptyIndex();
    static QString snapshotHead(bool advanced);
    // Tells every row whether it is the last one; called whenever `sets` changes.
    void markLastRow();
    void connectSelectionRelay();
    void scrollViewsTo(QGraphicsItem* item);
    // Gives the keyboard to the next control of the cards; false when there
    // is none.
    bool focusNextControl(bool forward);
    void placeMarker(QGraphicsItem* marker, int row) const;
    qreal rowMiddle(int row) const;
    static void reportLoadProblems(const QStringList& problems);
    void hideMarkers();

    QGraphicsSvgItem* missingBlockMarker = nullptr;
    QGraphicsSvgItem* errorMarker = nullptr;
    QGraphicsSvgItem* otherErrorMarker = nullptr;
    QGraphicsLineItem* errorLinkLine = nullptr;
    QList<EventActionsSet*> sets;
    Compiler compiler;
    bool modified = false;
    bool advancedMode = false;
    bool debugLogEnabled = false;
    // While every row is laid out again, the rectangle is computed once at
    // the end rather than once per row.
    bool relayingOut = false;
    // The latest compilation's code as Qt strings: an edit shows it, and
    // the selection that the edit changes shows it once more.
    mutable QStringList code;
    mutable bool codeKnown = false;
};

} // namespace Velkor::RovixPivra
