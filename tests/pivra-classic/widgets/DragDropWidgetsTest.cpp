/*
 * Qt Test cases for two drag-and-drop widgets. The first is a list whose drag data joins the item
 * texts into plain text. The second is a table view that sizes its columns to the viewport and
 * accepts a drag only when the model lists one of the offered MIME types. It also hands drops to
 * the model at the cell under the pointer and renders a drag pixmap. Small subclasses expose
 * protected members and record what the model is offered, so each test reads results from fields
 * instead of from a real drag session. Events go through QApplication::sendEvent synchronously,
 * and tests that need geometry first show the widget and wait until it is exposed.
 */
#include "DraggableListWidget.h"
#include "FixedWidthTableView.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QStandardItemModel>
#include <QtTest>

using Velkor::DraggableListWidget;
using Velkor::FixedWidthTableView;

namespace {

// Exposes the protected parts the tests drive.
class ListUnderTest : public DraggableListWidget
{
public:
    using DraggableListWidget::mimeData;
    using DraggableListWidget::mimeTypes;
};

// A model that records the drops it is offered.
class RecordingModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;
    // The MIME types this model advertises. The drag-enter rows compare the offered formats
    // against this list, so an entry that differs only in case must not match.
    QStringList types{"application/x-rovix-variable"};
    bool accepts = true;
    // -2 differs from the -1 that the view passes for a drop outside every cell, so a row or
    // column still at -2 means dropMimeData was never called.
    int droppedRow = -2;
    int droppedColumn = -2;
    QModelIndex droppedParent{};

    QStringList mimeTypes() const override { return types; }
    bool dropMimeData(const QMimeData*, Qt::DropAction, int row, int column,
                      const QModelIndex& parent) override
    {
        droppedRow = row;
        droppedColumn = column;
        droppedParent = parent;
        // The view's drop event ends accepted or not according to this return value, which
        // dropGoesToTheModelAtTheCell flips through accepts.
        return accepts;
    }
};

// Reads every column's width in model order. It dereferences view.model(), so a model must be set
// first.
QList<int> columnWidths(const QTableView& view)
{
    QList<int> widths;
    for (int i = 0; i < view.model()->columnCount(); ++i)
        widths << view.columnWidth(i);
    return widths;
}

} // namespace

class DragDropWidgetsTest : public QObject
{
    Q_OBJECT

private slots:
    void listDragsItemTextsBackToBack();
    void tableColumnWidths_data();
    void tableColumnWidths();
    void secondColumnTakesTheLongestContent();
    void dragEnterNeedsOneOfTheModelsTypes_data();
    void dragEnterNeedsOneOfTheModelsTypes();
    void dropGoesToTheModelAtTheCell();
    void dragPixmapFramesTheText();
};

void DragDropWidgetsTest::listDragsItemTextsBackToBack()
{
    ListUnderTest list;
    list.addItems({"a", "b", "c"});
    QCOMPARE(list.mimeTypes(), QStringList{"text/plain"});
    // The test takes ownership of the returned data. The reset below deletes the first object
    // before holding the second.
    std::unique_ptr<QMimeData> data(list.mimeData({list.item(0), list.item(1), list.item(2)}));
    QCOMPARE(data->text(), QString("abc"));
    // The order of the items passed decides the text, not their rows: items 2 and 0 give "ca".
    data.reset(list.mimeData({list.item(2), list.item(0)}));
    QCOMPARE(data->text(), QString("ca"));
}

void DragDropWidgetsTest::tableColumnWidths_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<QList<int>>("widths");

    // -1 stands for the viewport's width.
    QTest::newRow("two columns") << 2 << QList<int>{-1 - 50 - 10, 50};
    // For a viewport 398 wide the first entry becomes -83 + 399 = 316, and 316 + 50 + 22 = 388,
    // which leaves 10 pixels free. The two-column row leaves the same 10: 338 + 50.
    QTest::newRow("three columns") << 3 << QList<int>{-1 - 50 - 32, 50, 22};
    // With one or four columns the view leaves the header's default of 77 alone. The adjustment
    // below skips these rows because their first entry is not negative.
    QTest::newRow("one column keeps its width") << 1 << QList<int>{77};
    QTest::newRow("four columns keep theirs") << 4 << QList<int>{77, 77, 77, 77};
}

void DragDropWidgetsTest::tableColumnWidths()
{
    QFETCH(int, columns);
    QFETCH(QList<int>, widths);

    FixedWidthTableView view;
    QStandardItemModel model(3, columns);
    view.setModel(&model);
    view.horizontalHeader()->setDefaultSectionSize(77);
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const int width = view.viewport()->width();
    // Makes sure the window really got about its 400 pixels before widths are derived from the
    // viewport.
    QVERIFY(width > 300);
    // Adding width + 1 cancels the -1 placeholder: with width 398, {-61, 50} becomes {338, 50}.
    if (widths.size() == columns && widths.first() < 0)
        widths.first() += width + 1;
    QCOMPARE(columnWidths(view), widths);

    // The widths follow every later resize.
    view.resize(600, 300);
    // Waits, because the resize reaches the viewport through events that may arrive later.
    QTRY_COMPARE(view.viewport()->width(), width + 200);
    // Only the stretched first column follows the resize. The one- and four-column rows stay at
    // 77.
    if (columns == 2 || columns == 3)
        widths.first() += 200;
    QCOMPARE(columnWidths(view), widths);
}

void DragDropWidgetsTest::secondColumnTakesTheLongestContent()
{
    FixedWidthTableView view;
    QStandardItemModel model(1, 2);
    view.setModel(&model);
    view.setSecondColumnLongestContent("-32768 (max)");
    // The second column must be exactly this text's advance, and the first takes the rest less 10
    // pixels.
    const int text = view.fontMetrics().horizontalAdvance("-32768 (max)");
    view.resize(500, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(columnWidths(view), (QList<int>{view.viewport()->width() - text - 10, text}));
}

void DragDropWidgetsTest::dragEnterNeedsOneOfTheModelsTypes_data()
{
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("the model's type") << QStringList{"text/plain", "application/x-rovix-variable"} << true;
    QTest::newRow("other types") << QStringList{"text/plain"} << false;
    // The match is case-sensitive.
    QTest::newRow("case differs") << QStringList{"application/X-Rovix-Variable"} << false;
}

void DragDropWidgetsTest::dragEnterNeedsOneOfTheModelsTypes()
{
    QFETCH(QStringList, offered);
    QFETCH(bool, accepted);

    FixedWidthTableView view;
    RecordingModel model(2, 2);
    view.setModel(&model);
    view.setAcceptDrops(true);
    QMimeData data;
    for (const QString& type : offered)
        data.setData(type, "x");
    // The helper is checked on its own first, then through the real event path below.
    QVERIFY(view.modelMatchMimeFormat(offered) == accepted);

    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    // The event starts in the opposite state, so the final check proves that the view set it and
    // did not merely keep a default.
    enter.setAccepted(!accepted);
    QApplication::sendEvent(view.viewport(), &enter);
    QCOMPARE(enter.isAccepted(), accepted);
    if (accepted)
        QCOMPARE(enter.dropAction(), Qt::MoveAction);
}

void DragDropWidgetsTest::dropGoesToTheModelAtTheCell()
{
    FixedWidthTableView view;
    RecordingModel model(3, 2);
    view.setModel(&model);
    view.setAcceptDrops(true);
    view.resize(300, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QMimeData data;
    data.setData("application/x-rovix-variable", "x");

    // A drop reaches the widget that accepted the drag's entry.
    QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &enter);
    QVERIFY(enter.isAccepted());

    // visualRect is in viewport coordinates, the same ones the drop event sent to the viewport
    // uses.
    const QRect cell = view.visualRect(model.index(1, 1));
    QDropEvent onCell(cell.center(), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &onCell);
    QCOMPARE(model.droppedRow, 1);
    QCOMPARE(model.droppedColumn, 1);
    // A flat table model: the drop names no parent.
    QVERIFY(!model.droppedParent.isValid());
    QVERIFY(onCell.isAccepted());

    // Makes the model refuse, and sends the entry again so that the next drop still reaches this
    // widget.
    model.accepts = false;
    QApplication::sendEvent(view.viewport(), &enter);
    // Below the rows, and in the strip that the two columns leave free.
    const QPoint below(view.viewport()->width() - 3, view.viewport()->height() - 2);
    QDropEvent outside(below, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &outside);
    // A drop outside any cell still reaches the model, with -1 for both row and column. The
    // refusal then leaves the event unaccepted.
    QCOMPARE(model.droppedRow, -1);
    QCOMPARE(model.droppedColumn, -1);
    QVERIFY(!outside.isAccepted());
}

void DragDropWidgetsTest::dragPixmapFramesTheText()
{
    FixedWidthTableView view;
    const QSize text = view.fontMetrics().size(Qt::TextSingleLine, "speed");
    const QPixmap pixmap = view.getDragPixmap("speed");
    // The pixmap is the text's size plus 6 pixels on each side.
    QCOMPARE(pixmap.size(), text + QSize(12, 12));
    const QImage image = pixmap.toImage();
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0); // transparent margin
    bool inked = false;
    // At least one non-transparent pixel shows that the text was drawn.
    for (int y = 0; y < image.height() && !inked; ++y)
        for (int x = 0; x < image.width() && !inked; ++x)
            inked = image.pixelColor(x, y).alpha() > 0;
    QVERIFY(inked);
}

QTEST_MAIN(DragDropWidgetsTest)
#include "DragDropWidgetsTest.moc"
