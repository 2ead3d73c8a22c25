/*
 * Qt Test cases for the two strips beside the editor. One is a breakpoint strip that toggles the
 * line under a click and draws marks, and the other is a line-number strip whose width depends on
 * the number of digits. Fixture lays both strips out to the left of the editor in one window with
 * no gaps. middleOf turns a line's middle from editor viewport coordinates into strip coordinates,
 * so clicks land on the intended line even after scrolling. posToLineNumber maps a strip y to a
 * block number and gives -1 below the last line.
 */
#include "KeshBreakpointSidebar.h"
#include "KeshEditor.h"
#include "KeshLineNumberSidebar.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QtTest>

using Velkor::KeshBreakpointSidebar;
using Velkor::KeshEditor;
using Velkor::KeshLineNumberSidebar;

namespace {

// An editor with both strips beside it, as an editing program lays them out.
struct Fixture
{
    QWidget window;
    // The strips take the editor when they are built. addWidget in the constructor reparents all
    // three into window, which then frees them.
    KeshEditor* editor = new KeshEditor;
    KeshLineNumberSidebar* numbers = new KeshLineNumberSidebar(editor);
    KeshBreakpointSidebar* breakpoints = new KeshBreakpointSidebar(editor);

    explicit Fixture(int lines)
    {
        auto* layout = new QHBoxLayout(&window);
        layout->setSpacing(0);
        // Zero spacing and margins keep the strips flush with the editor.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(breakpoints);
        layout->addWidget(numbers);
        layout->addWidget(editor);
        QStringList text;
        for (int i = 0; i < lines; ++i)
            text << QString("line%1").arg(i);
        editor->setPlainText(text.join('\n'));
        window.resize(300, 200);
        window.show();
    }

    // Middle of a line, in the strips' coordinates.
    int middleOf(int line) const
    {
        // The rectangle of the block's start, in the editor viewport's coordinates.
        const QRect rect = editor->cursorRect(QTextCursor(editor->document()->findBlockByNumber(line)));
        // Goes through the window and subtracts the breakpoint strip's top, which the number strip
        // shares in the same row layout.
        return editor->viewport()->mapTo(&window, rect.center()).y() -
               breakpoints->mapTo(&window, QPoint()).y();
    }
};

} // namespace

class KeshEditorSidebarTest : public QObject
{
    Q_OBJECT

private slots:
    void clickTogglesTheLineUnderTheMouse();
    void clickBelowTheLastLineDoesNothing();
    void stripsFollowScrolling();
    void marksAreDrawnBesideTheirLines();
    void lineNumberWidthGrowsWithDigits();
};

void KeshEditorSidebarTest::clickTogglesTheLineUnderTheMouse()
{
    Fixture fixture(5);
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
    QSignalSpy set(fixture.editor, &KeshEditor::breakpointSet);
    QSignalSpy cleared(fixture.editor, &KeshEditor::breakpointCleared);

    // x = 3 lies inside the strip. The first click sets the breakpoint and the second clears it.
    QTest::mouseClick(fixture.breakpoints, Qt::LeftButton, Qt::NoModifier, QPoint(3, fixture.middleOf(2)));
    QCOMPARE(set.size(), 1);
    QCOMPARE(set.at(0).at(0).toUInt(), 2u);
    QCOMPARE(fixture.editor->breakpoints(), std::vector<unsigned>{2});

    QTest::mouseClick(fixture.breakpoints, Qt::LeftButton, Qt::NoModifier, QPoint(3, fixture.middleOf(2)));
    QCOMPARE(cleared.size(), 1);
    QVERIFY(fixture.editor->breakpoints().empty());
}

void KeshEditorSidebarTest::clickBelowTheLastLineDoesNothing()
{
    Fixture fixture(3);
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
    QSignalSpy set(fixture.editor, &KeshEditor::breakpointSet);
    QSignalSpy cleared(fixture.editor, &KeshEditor::breakpointCleared);

    // Two pixels above the bottom of a 200-high window lies well below three lines of text, so no
    // line is found.
    QCOMPARE(fixture.breakpoints->posToLineNumber(fixture.breakpoints->height() - 2), -1);
    QTest::mouseClick(fixture.breakpoints, Qt::LeftButton, Qt::NoModifier,
                      QPoint(3, fixture.breakpoints->height() - 2));
    QCOMPARE(set.size(), 0);
    QCOMPARE(cleared.size(), 0);
}

void KeshEditorSidebarTest::stripsFollowScrolling()
{
    Fixture fixture(200);
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
    QCOMPARE(fixture.numbers->posToLineNumber(fixture.middleOf(0)), 0);

    // Scrolls to the end. middleOf is computed after the scroll, so it reflects the new offset.
    fixture.editor->verticalScrollBar()->setValue(fixture.editor->verticalScrollBar()->maximum());
    const int last = fixture.editor->document()->blockCount() - 1;
    QCOMPARE(fixture.numbers->posToLineNumber(fixture.middleOf(last)), last);
    QCOMPARE(fixture.breakpoints->posToLineNumber(fixture.middleOf(last)), last);
    QTest::mouseClick(fixture.breakpoints, Qt::LeftButton, Qt::NoModifier, QPoint(3, fixture.middleOf(last)));
    // The click maps to block 199, the last one.
    QCOMPARE(fixture.editor->breakpoints(), std::vector<unsigned>{unsigned(last)});
}

// Scrolled to a far line, the breakpoint strip draws its mark beside it.
void KeshEditorSidebarTest::marksAreDrawnBesideTheirLines()
{
    Fixture fixture(200);
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
    fixture.editor->setBreakpoint(fixture.editor->document()->findBlockByNumber(120));
    fixture.editor->setTextCursor(QTextCursor(fixture.editor->document()->findBlockByNumber(123)));
    fixture.editor->ensureCursorVisible();
    QVERIFY(fixture.editor->verticalScrollBar()->value() > 0);

    const QImage strip = fixture.breakpoints->grab().toImage();
    const int x = fixture.breakpoints->width() / 2;
    QVector<int> red;
    for (int y = 0; y < strip.height(); ++y)
        if (strip.pixelColor(x, y) == QColor(Qt::red))
            red << y;
    QVERIFY(!red.isEmpty());
    // A gap-free run means exactly one mark was drawn in this column.
    QCOMPARE(red.last() - red.first() + 1, red.size()); // one mark
    const int middle = fixture.middleOf(120);
    QVERIFY2(red.first() <= middle && middle <= red.last(),
             qPrintable(QString("%1 not in %2-%3").arg(middle).arg(red.first()).arg(red.last())));
}

void KeshEditorSidebarTest::lineNumberWidthGrowsWithDigits()
{
    Fixture fixture(9);
    const int nine = fixture.editor->fontMetrics().horizontalAdvance('9');
    // One digit: the advance of '9' plus 3 pixels, with a height of 0.
    QCOMPARE(fixture.numbers->sizeHint(), QSize(nine + 3, 0));
    // 99 newlines make 100 lines, hence three digits.
    fixture.editor->setPlainText(QString("\n").repeated(99)); // 100 lines
    QCOMPARE(fixture.numbers->sizeHint(), QSize(3 * nine + 3, 0));
    // The breakpoint strip is as wide as one line spacing.
    QCOMPARE(fixture.breakpoints->sizeHint(), QSize(fixture.editor->fontMetrics().lineSpacing(), 0));

    fixture.numbers->showLineNumbers(false);
    // Turning line numbers off hides the number strip.
    QVERIFY(!fixture.numbers->isVisible());
}

QTEST_MAIN(KeshEditorSidebarTest)
#include "KeshEditorSidebarTest.moc"
