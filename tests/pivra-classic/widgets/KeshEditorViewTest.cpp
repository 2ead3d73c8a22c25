#include "KeshEditor.h"
#include "KeshHighlighter.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QWheelEvent>
#include <QtTest>

#include <algorithm>
#include <cmath>

using Velkor::KeshEditor;

namespace {

// The colour painted behind a character of a shown view: the middle of its
// cell. Only meaningful for spaces, which draw nothing of their own.
QColor paintedBehind(KeshEditor& view, const QImage& image, int position)
{
    QTextCursor cursor(view.document());
    cursor.setPosition(position);
    const QRect left = view.cursorRect(cursor);
    cursor.setPosition(position + 1);
    const QRect right = view.cursorRect(cursor);
    return image.pixelColor((left.left() + right.left()) / 2, left.center().y());
}

// The same code with every character but the line ends turned into a space.
QStringList blanked(const QStringList& code)
{
    QStringList blank;
    for (QString element : code) {
        for (QChar& c : element)
            if (c != QLatin1Char('\n'))
                c = QLatin1Char(' ');
        blank << element;
    }
    return blank;
}

// A view of the size the editor gives it, filled and shown.
void showCode(KeshEditor& view, const QStringList& code, int highlighted)
{
    view.setReadOnly(true);
    view.resize(320, 240);
    view.replaceAndHighlightCode(code, highlighted);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
}

// Contrast ratio of two colours by their relative luminance.
double contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a) + 0.05;
    const double lb = luminance(b) + 0.05;
    return std::max(la, lb) / std::min(la, lb);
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
    void movingTheTintLeavesTheTextAlone();
    void noteBackgroundCoversTheTint();
    void replacementIsOneUndoStepAndLeavesNothingBehind();
    void followingReplacementsMatchAFreshView();
    void tallTintedElementShowsItsFirstLine();
    void tintIsPaintedWhereTheViewScrolled();
    void renumberingLaysOutOnlyTheShownLines();
    void movedElementIsRewrittenAlone();
    void renumberedElementsRewriteOnlyTheirNumbers();
    void codeIsShownInAFixedPitchFont();
    void controlWheelZoomsOneStepPerEvent();
    void readOnlyViewIgnoresTyping();
    void longLinesStayWholeAndScrollSideways();
    void disabledViewShowsStaleCodeUniformlyGrey();
    void disabledViewDrawsLikePlainDisabledText();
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

    // The tint as painted, on the same code in blanks.
    const QStringList blank = blanked(code);
    showCode(view, blank, highlighted);
    QCOMPARE(view.textCursor().position(), cursor);
    const QImage image = view.viewport()->grab().toImage();
    const QString text = view.toPlainText();
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\n'))
            continue;
        const bool tinted = i >= tintedFrom && i < tintedTo;
        QCOMPARE(paintedBehind(view, image, i), tinted ? QColor(255, 255, 200) : QColor(Qt::white));
    }
}

// Moving the tint to another element lays out nothing again: at most the
// first character, which every replacement sets again as its undo step.
void KeshEditorViewTest::movingTheTintLeavesTheTextAlone()
{
    KeshEditor view;
    new Velkor::KeshHighlighter(&view, view.document());
    QStringList code{"var a\n"};
    for (int i = 0; i < 20; ++i)
        code << QString("onevent e%1\n  a = %1\n").arg(i);
    showCode(view, code, 3);
    QSignalSpy changes(view.document(), &QTextDocument::contentsChange);
    view.replaceAndHighlightCode(code, 17);
    view.replaceAndHighlightCode(code, -1);
    view.replaceAndHighlightCode(code, 5);
    QVERIFY(!changes.isEmpty());
    for (const QList<QVariant>& change : qAsConst(changes)) {
        QCOMPARE(change.at(0).toInt(), 0);
        QVERIFY2(change.at(2).toInt() <= 1, qPrintable(QString::number(change.at(2).toInt())));
    }
}

// The highlighter's own backgrounds lie over the tint: a TODO note keeps
// its colour inside the tinted element.
void KeshEditorViewTest::noteBackgroundCoversTheTint()
{
    KeshEditor view;
    new Velkor::KeshHighlighter(&view, view.document());
    const QStringList code{"var a\n", "a = 1   #   TODO\n"};
    showCode(view, code, 1);
    const QImage image = view.viewport()->grab().toImage();
    const int element = code[0].size();
    QCOMPARE(paintedBehind(view, image, element + 5), QColor(255, 255, 200));
    QCOMPARE(paintedBehind(view, image, element + 9), QColor(255, 192, 192));
    QCOMPARE(paintedBehind(view, image, 3), QColor(Qt::white));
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

    view.document()->undo();
    QCOMPARE(view.toPlainText(), once);
    view.document()->undo();
    QCOMPARE(view.toPlainText(), QString("previous\n"));
}

// A view that is refilled again and again rewrites only what changed; it
// must end as a view filled once with the same code: text, tint, cursor and
// the highlighting of every line.
void KeshEditorViewTest::followingReplacementsMatchAFreshView()
{
    const QString a = "var a\n";
    const QString b = "onevent x\n  a = 1\n";
    const QString c = "onevent y\n  # note\n";
    const QString d = "sub s\n";
    const QString e = "onevent z\n  a = 3\n";
    const struct
    {
        const char* name;
        QStringList code;
        int highlighted;
    } steps[] = {
        {"first fill", {a, b, c}, 1},
        {"tint moves", {a, b, c}, 2},
        {"middle changes", {a, "onevent x\n  a = 2\n", c}, 2},
        {"element inserted", {a, d, "onevent x\n  a = 2\n", c}, 1},
        {"element removed, tint to the end", {a, d, c}, 2},
        {"same again", {a, d, c}, 2},
        {"comment opened in the first", {"var a # \n", d, c}, 0},
        {"empty elements", {QString(), a, QString(), c}, 2},
        {"tint past the end", {a, c}, 5},
        {"all replaced", {d, d}, 0},
        {"emptied", {}, -1},
        {"filled again", {c, b, a}, 0},
        {"five elements", {a, b, c, d, e}, 1},
        {"an element moved down and changed", {a, c, d, e, "onevent x\n  a = 9\n"}, 4},
        {"an element moved up and changed", {a, "onevent x\n  a = 1\n", c, d, e}, 1},
    };
    KeshEditor view;
    new Velkor::KeshHighlighter(&view, view.document());
    showCode(view, {}, -1);
    for (const auto& step : steps) {
        view.replaceAndHighlightCode(step.code, step.highlighted);
        KeshEditor fresh;
        new Velkor::KeshHighlighter(&fresh, fresh.document());
        showCode(fresh, step.code, step.highlighted);

        const QString text = fresh.toPlainText();
        QCOMPARE(view.toPlainText(), text);
        QCOMPARE(view.textCursor().position(), fresh.textCursor().position());
        // Text, syntax colours and tint as drawn.
        QVERIFY2(view.viewport()->grab().toImage() == fresh.viewport()->grab().toImage(), step.name);
        QTextBlock mine = view.document()->firstBlock();
        for (QTextBlock theirs = fresh.document()->firstBlock(); theirs.isValid(); theirs = theirs.next()) {
            QVERIFY(mine.isValid());
            QVERIFY2(mine.layout()->formats() == theirs.layout()->formats(),
                     qPrintable(QString("%1: line %2").arg(step.name).arg(theirs.blockNumber())));
            mine = mine.next();
        }
    }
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

// Scrolled down and sideways, the tint still lies behind the tinted
// element's characters and only behind them.
void KeshEditorViewTest::tintIsPaintedWhereTheViewScrolled()
{
    KeshEditor view;
    QStringList code;
    for (int i = 0; i < 60; ++i)
        code << QString("x%1 = %1 # a line that goes on past the right edge of the view\n")
                    .arg(i, 2, 10, QChar('0'));
    showCode(view, blanked(code), 40);
    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum() / 2);
    QVERIFY(view.verticalScrollBar()->value() > 0);
    QVERIFY(view.horizontalScrollBar()->value() > 0);

    const QImage image = view.viewport()->grab().toImage();
    const int tintedFrom = code.mid(0, 40).join(QString()).size();
    const int tintedTo = tintedFrom + code[40].size();
    const QString text = view.toPlainText();
    int tinted = 0;
    int plain = 0;
    for (int i = 0; i < text.size(); ++i) {
        QTextCursor cursor(view.document());
        cursor.setPosition(i);
        const QRect cell = view.cursorRect(cursor);
        if (text.at(i) == QLatin1Char('\n') || cell.left() < 0 || cell.top() < 0 ||
            cell.right() + 20 > image.width() || cell.bottom() >= image.height())
            continue;
        const bool inElement = i >= tintedFrom && i < tintedTo - 1;
        QCOMPARE(paintedBehind(view, image, i), inElement ? QColor(255, 255, 200) : QColor(Qt::white));
        ++(inElement ? tinted : plain);
    }
    QVERIFY(tinted > 10);
    QVERIFY(plain > 10);
}

// A change of every line below the first (a row inserted at the top
// renumbers all the rows) lays out the lines shown, not all that changed.
void KeshEditorViewTest::renumberingLaysOutOnlyTheShownLines()
{
    KeshEditor view;
    new Velkor::KeshHighlighter(&view, view.document());
    const auto program = [](int first) {
        QStringList code{"var a\n"};
        for (int i = 0; i < 2000; ++i)
            code << QString("onevent e\n  a = %1\n").arg(first + i);
        return code;
    };
    showCode(view, program(0), 0);
    view.replaceAndHighlightCode(program(1), 0);
    QCOMPARE(view.document()->findBlockByNumber(2).text(), QString("  a = 1"));
    view.viewport()->grab();

    int laidOut = 0;
    for (QTextBlock block = view.document()->firstBlock(); block.isValid(); block = block.next())
        if (block.layout()->lineCount() > 0)
            ++laidOut;
    QVERIFY2(laidOut < 200, qPrintable(QString::number(laidOut)));
}

// A row whose event changed moves its handler past all the others: the view
// rewrites that handler where it was and where it goes, not every handler
// in between.
void KeshEditorViewTest::movedElementIsRewrittenAlone()
{
    QStringList code{"var a\n"};
    for (int i = 0; i < 200; ++i)
        code << QString("onevent e%1\n  a = %1\n").arg(i, 3, 10, QChar('0'));
    QStringList movedDown = code;
    movedDown.removeAt(1);
    movedDown << "onevent e999\n  a = 0\n";
    QStringList movedUp = code;
    movedUp.removeLast();
    movedUp.insert(1, "onevent e000\n  a = 9\n");
    const struct
    {
        const char* name;
        QStringList code;
        int moved;
    } cases[] = {
        {"moved down", movedDown, code.at(1).size() + movedDown.last().size()},
        {"moved up", movedUp, code.last().size() + movedUp.at(1).size()},
    };
    for (const auto& c : cases) {
        KeshEditor view;
        new Velkor::KeshHighlighter(&view, view.document());
        showCode(view, code, 0);
        QSignalSpy changes(view.document(), &QTextDocument::contentsChange);
        view.replaceAndHighlightCode(c.code, 0);
        QCOMPARE(view.toPlainText(), c.code.join(QString()));
        int rewritten = 0;
        for (const QList<QVariant>& change : changes)
            rewritten += change.at(1).toInt() + change.at(2).toInt();
        QVERIFY2(rewritten <= c.moved, qPrintable(QString("%1: %2").arg(c.name).arg(rewritten)));
    }
}

// A row removed or put back near the top renumbers every row below it: the
// view rewrites the removed or added element and the digits that changed,
// not every line from there to the end, and ends as a view filled once
// with the new code, line by line highlighted alike, its old text one undo
// step away.
void KeshEditorViewTest::renumberedElementsRewriteOnlyTheirNumbers()
{
    const auto element = [](int row, int event) {
        return QString("onevent e%1\n  a = 7 # row\n  emit done %2\n").arg(event).arg(row);
    };
    // The rows numbered from 0 in order, all but row `gone`.
    const auto program = [&](int rows, int gone) {
        QStringList code{"var a\n"};
        for (int event = 0, row = 0; event < rows; ++event) {
            if (event != gone)
                code << element(row++, event);
        }
        return code;
    };
    constexpr int rows = 1200;
    const struct
    {
        const char* name;
        QStringList before;
        QStringList after;
    } cases[] = {
        {"first removed", program(rows, -1), program(rows, 0)},
        {"first put back", program(rows, 0), program(rows, -1)},
        {"middle removed", program(rows, -1), program(rows, rows / 2)},
    };
    for (const auto& c : cases) {
        KeshEditor view;
        new Velkor::KeshHighlighter(&view, view.document());
        showCode(view, c.before, 0);
        QSignalSpy changes(view.document(), &QTextDocument::contentsChange);
        view.replaceAndHighlightCode(c.after, 0);
        QCOMPARE(view.toPlainText(), c.after.join(QString()));
        int rewritten = 0;
        for (const QList<QVariant>& change : qAsConst(changes))
            rewritten += change.at(1).toInt() + change.at(2).toInt();
        // The element itself, and at most two digits out and two in per row.
        const int allowed = element(0, 0).size() + 4 * rows;
        QVERIFY2(rewritten <= allowed, qPrintable(QString("%1: %2").arg(c.name).arg(rewritten)));

        KeshEditor fresh;
        new Velkor::KeshHighlighter(&fresh, fresh.document());
        showCode(fresh, c.after, 0);
        QTextBlock mine = view.document()->firstBlock();
        for (QTextBlock theirs = fresh.document()->firstBlock(); theirs.isValid(); theirs = theirs.next()) {
            QVERIFY(mine.isValid());
            QVERIFY2(mine.text() == theirs.text() && mine.layout()->formats() == theirs.layout()->formats(),
                     qPrintable(QString("%1: line %2").arg(c.name).arg(theirs.blockNumber())));
            mine = mine.next();
        }
        view.document()->undo();
        QCOMPARE(view.toPlainText(), c.before.join(QString()));
    }
}

void KeshEditorViewTest::codeIsShownInAFixedPitchFont()
{
    // What matters is that every letter takes the same room: some fixed-pitch
    // fonts (Noto Sans Mono, for one) do not declare themselves as such.
    KeshEditor view;
    const QFontMetricsF metrics(view.font());
    QCOMPARE(metrics.horizontalAdvance("iiii"), metrics.horizontalAdvance("MMMM"));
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

void KeshEditorViewTest::longLinesStayWholeAndScrollSideways()
{
    KeshEditor view;
    new Velkor::KeshHighlighter(&view, view.document());
    QString longLine = QStringLiteral("when state[0] == 0 and state[1] == 1 do");
    for (int i = 0; i < 8; ++i)
        longLine += QStringLiteral(" state[3]*3 + 2,0,%1").arg(i);
    longLine += QStringLiteral(" call leds.bottom.right(32,0,0) end\n");
    showCode(view, {"var state[4]\n", longLine}, 1);

    const QTextBlock block = view.document()->findBlockByNumber(1);
    QCOMPARE(block.text() + "\n", longLine);
    QVERIFY(view.fontMetrics().horizontalAdvance(block.text()) > view.viewport()->width());
    QCOMPARE(block.layout()->lineCount(), 1);
    QVERIFY(view.horizontalScrollBar()->isVisible());
    QVERIFY(view.horizontalScrollBar()->maximum() > 0);
}

void KeshEditorViewTest::disabledViewShowsStaleCodeUniformlyGrey()
{
    KeshEditor view;
    new Velkor::KeshHighlighter(&view, view.document());
    const QStringList code{
        "var state[4] = [0,0,0,0] # start\n",
        "onevent buttons\n  if button.forward == 1 then\n    call leds.top(32,0,0)\n  end\n",
        "onevent prox\n  emit pair_run 1\n"};
    showCode(view, code, 1);
    const auto formatsOf = [&view](int blockNumber) {
        return view.document()->findBlockByNumber(blockNumber).layout()->formats();
    };
    const auto hasForeground = [&](const QColor& colour) {
        for (int b = 0; b < view.document()->blockCount(); ++b)
            for (const QTextLayout::FormatRange& range : formatsOf(b))
                if (range.format.foreground().color() == colour)
                    return true;
        return false;
    };
    QVERIFY(hasForeground(Qt::darkRed));

    view.setEnabled(false);
    const QColor text = view.palette().color(QPalette::Disabled, QPalette::Text);
    const QColor base = view.palette().color(QPalette::Disabled, QPalette::Base);
    QVERIFY2(contrast(text, base) >= 4.5, qPrintable(QString::number(contrast(text, base))));

    // Greyed out as drawn: the lines keep their syntax colours, so that
    // nothing is highlighted or laid out again.
    QVERIFY(hasForeground(Qt::darkRed));

    // On screen: only greys from the text colour to the background, so no
    // syntax colour, no tint and no lighter box behind the text.
    const QImage image = view.viewport()->grab().toImage();
    int textPixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            QVERIFY2(std::abs(pixel.red() - pixel.green()) <= 3 &&
                         std::abs(pixel.green() - pixel.blue()) <= 3,
                     qPrintable(QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(pixel.name())));
            QVERIFY2(pixel.lightness() <= base.lightness() + 3,
                     qPrintable(QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(pixel.name())));
            if (contrast(pixel, base) >= 3)
                ++textPixels;
        }
    }
    QVERIFY(textPixels > 100);

    view.setEnabled(true);
    QVERIFY(hasForeground(Qt::darkRed));
    for (int b = 0; b < view.document()->blockCount(); ++b)
        for (const QTextLayout::FormatRange& range : formatsOf(b))
            QVERIFY(!range.format.hasProperty(QTextFormat::BackgroundBrush));
}

// Greying the stale code out, and back, changes how it is drawn and
// nothing else: disabled it is drawn as a plain text edit draws the same
// text, enabled again as before, syntax colours, comments, a note and the
// tint included.
void KeshEditorViewTest::disabledViewDrawsLikePlainDisabledText()
{
    KeshEditor view;
    new Velkor::KeshHighlighter(&view, view.document());
    const QStringList code{
        "var state[4] = [0,0,0,0] # start\n",
        "onevent buttons\n  if button.forward == 1 then # TODO\n    call leds.top(32,0,0)\n"
        "  end\n#* open\n  still a comment\n*# x = 0x1F\n",
        "onevent prox\n  emit pair_run 1\n"};
    showCode(view, code, 1);
    const QImage enabled = view.viewport()->grab().toImage();

    QTextEdit plain;
    plain.setFont(view.font());
    plain.setPalette(view.palette());
    plain.setLineWrapMode(QTextEdit::NoWrap);
    plain.setTabStopDistance(view.tabStopDistance());
    plain.setReadOnly(true);
    plain.resize(view.size());
    plain.setPlainText(code.join(QString()));
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    plain.setEnabled(false);

    view.setEnabled(false);
    QVERIFY(view.viewport()->grab().toImage() == plain.viewport()->grab().toImage());
    view.setEnabled(true);
    QVERIFY(view.viewport()->grab().toImage() == enabled);
}

QTEST_MAIN(KeshEditorViewTest)
#include "KeshEditorViewTest.moc"
