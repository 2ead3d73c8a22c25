#include "KeshEditor.h"
#include "KeshHighlighter.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QWheelEvent>
#include <QtTest>

using Velkor::KeshEditor;

namespace {

// Background of one character in the document's own formats; line ends
// have none.
QColor backgroundAt(KeshEditor& view, int position)
{
    const QTextBlock block = view.document()->findBlock(position);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.contains(position))
            return fragment.charFormat().background().color();
    }
    return QColor();
}

void turnWheel(KeshEditor& view, int delta, Qt::KeyboardModifiers modifiers)
{
    QWheelEvent event(QPointF(10, 10), view.viewport()->mapToGlobal(QPoint(10, 10)), QPoint(),
                      QPoint(0, delta), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &event);
}

} // namespace

// The code view as the editor uses it: read-only, refilled with generated code.
class KeshEditorViewTest : public QObject
{
    Q_OBJECT

private slots:
    void replacementTintsOneElement_data();
    void replacementTintsOneElement();
    void replacementIsOneUndoStepAndLeavesNothingBehind();
    void tallTintedElementShowsItsFirstLine();
    void codeIsShownInAFixedPitchFont();
    void controlWheelZoomsOneStepPerEvent();
    void readOnlyViewIgnoresTyping();
};

void KeshEditorViewTest::replacementTintsOneElement_data()
{
    QTest::addColumn<QStringList>("code");
    QTest::addColumn<int>("highlighted");
    QTest::addColumn<int>("tintedFrom");
    QTest::addColumn<int>("tintedTo");
    QTest::addColumn<int>("cursor");

    const QStringList code{"var a\n", "onevent x\n  a = 1\n", "onevent y\n"};
    QTest::newRow("empty list") << QStringList() << -1 << -1 << -1 << 0;
    QTest::newRow("none tinted") << code << -1 << -1 << -1 << 0;
    QTest::newRow("past the end") << code << 3 << -1 << -1 << 0;
    QTest::newRow("first element") << code << 0 << 0 << 6 << 0;
    QTest::newRow("middle element") << code << 1 << 6 << 24 << 6;
    QTest::newRow("last element") << code << 2 << 24 << 34 << 24;
}

void KeshEditorViewTest::replacementTintsOneElement()
{
    QFETCH(QStringList, code);
    QFETCH(int, highlighted);
    QFETCH(int, tintedFrom);
    QFETCH(int, tintedTo);
    QFETCH(int, cursor);

    KeshEditor view;
    view.setReadOnly(true);
    view.setPlainText("old text that must go");
    view.replaceAndHighlightCode(code, highlighted);

    QCOMPARE(view.toPlainText(), code.join(QString()));
    QCOMPARE(view.textCursor().position(), cursor);
    QVERIFY(!view.textCursor().hasSelection());
    const QString text = view.toPlainText();
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\n'))
            continue;
        const bool tinted = i >= tintedFrom && i < tintedTo;
        QCOMPARE(backgroundAt(view, i), tinted ? QColor(255, 255, 200) : QColor(Qt::white));
    }
}

void KeshEditorViewTest::replacementIsOneUndoStepAndLeavesNothingBehind()
{
    KeshEditor view;
    view.setReadOnly(true);
    const QStringList code{"a = 1\n", "b = 2\n"};
    view.replaceAndHighlightCode({"previous\n"}, 0);
    view.replaceAndHighlightCode(code, 1);
    const QString once = view.toPlainText();
    view.replaceAndHighlightCode(code, 1);
    QCOMPARE(view.toPlainText(), once);
    QCOMPARE(once, QString("a = 1\nb = 2\n"));
    QCOMPARE(backgroundAt(view, 6), QColor(255, 255, 200));

    view.document()->undo();
    QCOMPARE(view.toPlainText(), once);
    view.document()->undo();
    QCOMPARE(view.toPlainText(), QString("previous\n"));
}

void KeshEditorViewTest::tallTintedElementShowsItsFirstLine()
{
    KeshEditor view;
    view.setReadOnly(true);
    view.resize(300, 150);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QStringList code;
    for (int i = 0; i < 40; ++i)
        code << QString("x%1 = %1\n").arg(i);
    QString tall;
    for (int i = 0; i < 30; ++i)
        tall += QString("onevent e%1\n").arg(i);
    code << tall << "end\n";
    view.replaceAndHighlightCode(code, 40);

    const QTextBlock first = view.document()->findBlockByNumber(40);
    QCOMPARE(first.text(), QString("onevent e0"));
    const QRect firstLine = view.cursorRect(QTextCursor(first));
    QVERIFY(view.viewport()->rect().contains(firstLine));
    QVERIFY(view.verticalScrollBar()->value() > 0);

    // Nothing tinted: back to the top.
    view.replaceAndHighlightCode(code, -1);
    const QRect topLine = view.cursorRect(QTextCursor(view.document()->firstBlock()));
    QVERIFY(view.viewport()->rect().contains(topLine));
    QVERIFY(view.verticalScrollBar()->value() < topLine.height());
}

void KeshEditorViewTest::codeIsShownInAFixedPitchFont()
{
    KeshEditor view;
    QVERIFY(QFontInfo(view.font()).fixedPitch());
    QCOMPARE(view.fontMetrics().horizontalAdvance("iiii"), view.fontMetrics().horizontalAdvance("MMMM"));
    QCOMPARE(view.tabStopDistance(), 4.0 * view.fontMetrics().horizontalAdvance(' '));
}

void KeshEditorViewTest::controlWheelZoomsOneStepPerEvent()
{
    KeshEditor view;
    view.setPlainText("a\n");
    const qreal size = view.font().pointSizeF();

    turnWheel(view, 120, Qt::ControlModifier);
    QCOMPARE(view.font().pointSizeF(), size + 1);
    turnWheel(view, 1200, Qt::ControlModifier); // a fast spin still takes one step
    QCOMPARE(view.font().pointSizeF(), size + 2);
    turnWheel(view, -15, Qt::ControlModifier);
    QCOMPARE(view.font().pointSizeF(), size + 1);
    turnWheel(view, 0, Qt::ControlModifier);
    turnWheel(view, 120, Qt::NoModifier);
    QCOMPARE(view.font().pointSizeF(), size + 1);
}

void KeshEditorViewTest::readOnlyViewIgnoresTyping()
{
    KeshEditor view;
    new Velkor::KeshHighlighter(&view, view.document());
    view.setReadOnly(true);
    view.replaceAndHighlightCode({"a = 1\n"}, -1);
    QTest::keyClicks(&view, "call x");
    QTest::keyClick(&view, Qt::Key_Return);
    QTest::keyClick(&view, Qt::Key_Tab);
    QCOMPARE(view.toPlainText(), QString("a = 1\n"));
}

QTEST_MAIN(KeshEditorViewTest)
#include "KeshEditorViewTest.moc"
