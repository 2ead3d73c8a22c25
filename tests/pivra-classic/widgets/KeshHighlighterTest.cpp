/*
 * Tests KeshHighlighter by loading text into a KeshEditor, letting the highlighter format each
 * block, then reading the per-character format ranges back from each block's layout as a
 * one-letter colour map to compare with expected strings. Data-driven slots pair a line or lines
 * with their expected maps, and one slot checks keyword and number colouring against the same
 * regular expressions run by QRegExp over seeded random lines. Other slots check the block state
 * carried by multi-line comments, and the background tints and error token drawn from marks in
 * KeshEditorUserData. A test that attaches marks must call rehighlight after setUserData so the
 * formats reflect them.
 */
#include "KeshHighlighter.h"
#include "KeshEditor.h"
#include "KeshEditorUserData.h"

#include <QRandomGenerator>
#include <QRegExp>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

using Velkor::KeshEditor;
using Velkor::KeshEditorUserData;
using Velkor::KeshHighlighter;

namespace {

// The highlighter's format at one character of a line: what the framework
// layered over the document's own format.
QTextCharFormat formatAt(const QTextBlock& block, int position)
{
    // The first range that covers the position wins, so a position outside every range falls
    // through to the empty format below.
    for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
        if (position >= range.start && position < range.start + range.length)
            return range.format;
    }
    // An empty format has no ForegroundBrush, so colourMap prints '.' for an uncoloured character.
    return QTextCharFormat();
}

// One letter per character of the line: r keyword (dark red), b number
// (dark blue), g comment (dark green), n TODO/FIXME note, R error token
// (red), . uncoloured.
QString colourMap(const QTextBlock& block)
{
    QString map;
    for (int i = 0; i < block.text().size(); ++i) {
        const QTextCharFormat format = formatAt(block, i);
        // This tests for the property rather than the colour, so a character left unformatted is
        // told apart from one explicitly painted black.
        if (!format.hasProperty(QTextFormat::ForegroundBrush)) {
            map += QLatin1Char('.');
            continue;
        }
        const QColor colour = format.foreground().color();
        if (colour == QColor(Qt::darkRed))
            map += QLatin1Char('r');
        else if (colour == QColor(Qt::darkBlue))
            map += QLatin1Char('b');
        else if (colour == QColor(Qt::darkGreen))
            map += QLatin1Char('g');
        else if (colour == QColor(Qt::black) && format.background().color() == QColor(255, 192, 192))
            map += QLatin1Char('n');
        else if (colour == QColor(Qt::red))
            map += QLatin1Char('R');
        else
            map += QLatin1Char('?');
    }
    return map;
}

struct Fixture
{
    KeshEditor editor;
    // The default member initialiser runs after editor is built and before the constructor body,
    // so the highlighter is attached before setPlainText and colours the text as it arrives.
    KeshHighlighter* highlighter = new KeshHighlighter(&editor, editor.document());

    explicit Fixture(const QString& text) { editor.setPlainText(text); }
    // Block numbers start at 0.
    QTextBlock line(int number) const { return editor.document()->findBlockByNumber(number); }
};

} // namespace

class KeshHighlighterTest : public QObject
{
    Q_OBJECT

private slots:
    void singleLineRules_data();
    void singleLineRules();
    void keywordsAndNumbersAsTheirPatternsMatch();
    void multiLineComments_data();
    void multiLineComments();
    void lineMarksTintLines_data();
    void lineMarksTintLines();
    void breakpointTintsCommentsAndSyntax();
    void errorPositionMarksOneToken_data();
    void errorPositionMarksOneToken();
};

void KeshHighlighterTest::singleLineRules_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("colours");

    QTest::newRow("assignment with comment") << "x = 5 # call if"
                                             << "....b.ggggggggg";
    QTest::newRow("keywords standing alone") << "if in end then"
                                             << "rr.rr.rrr.rrrr";
    QTest::newRow("keywords inside words") << "inside endif"
                                           << "............";
    QTest::newRow("all number forms") << "0x1F 0b101 42"
                                      << "bbbb.bbbbb.bb";
    // "0x" needs a hex digit, and the leading "0" is no decimal number either because "x" joins it
    // to a word, so all three stay uncoloured.
    QTest::newRow("0x with no hex digit") << "0xg"
                                          << "...";
    // A number is a whole word too; its minus sign counts only after a word,
    // where the sign itself is a word boundary.
    QTest::newRow("minus signs") << "a-5 = -5"
                                 << ".bb....b";
    // "0b12" fails both forms: the binary run "0b1" is followed by the word character "2", and "0"
    // is followed by "b".
    QTest::newRow("numbers joined to word characters") << "0b12 0x1G 12ab 0x1f_"
                                                       << "....................";
    // "." and "(" are not word characters, so "1.5" yields two separate numbers and "(7)" one; the
    // "1" in "x1" sits inside a word.
    QTest::newRow("numbers beside other characters") << "x1 1.5 (7)"
                                                     << "...b.b..b.";
    QTest::newRow("other decimal digits") << QString::fromUtf8("x = \xd9\xa3\xd9\xa4") << "....bb";
    QTest::newRow("comment at line start") << "#onevent x"
                                           << "gggggggggg";
    QTest::newRow("TODO note") << "x # TODO fix"
                               << "..nnnnnnnnnn";
    QTest::newRow("FIXME note") << "#FIXME"
                                << "nnnnnn";
    QTest::newRow("TODOS is no note") << "# TODOS"
                                      << "ggggggg";
    // The "#" of a closing "*#" starts a one-line comment of its own, so the
    // rest of such a line reads as comment too.
    QTest::newRow("block comment on one line") << "#* a *# if"
                                               << "gggggggggg";
    QTest::newRow("block comment, code before") << "if #* a *#"
                                                << "rr.ggggggg";
    QTest::newRow("callsub and sub") << "callsub sub"
                                     << "rrrrrrr.rrr";
    // A keyword is a whole word: letters, digits, marks and "_" join a word,
    // anything else ends it.
    QTest::newRow("keywords beside other characters") << "if-end(do)x.in[or]"
                                                      << "rr.rrr.rr...rr.rr.";
    QTest::newRow("keywords joined to word characters") << "_if if_ do2 2do elseif1"
                                                        << ".......................";
    QTest::newRow("keywords joined to letters and marks")
        << QString::fromUtf8("\xc3\xa9if if\xcc\x81 when") << "........rrrr";
}

// A state of 0 at the end of every single line means none of these rows leaves a block comment
// open.
void KeshHighlighterTest::singleLineRules()
{
    QFETCH(QString, text);
    QFETCH(QString, colours);
    Fixture fixture(text);
    QCOMPARE(colourMap(fixture.line(0)), colours);
    QCOMPARE(fixture.line(0).userState(), 0);
}

// Keywords and numbers are coloured where the keyword and number patterns
// match, on lines put together from the pieces where the words' and
// numbers' edges lie.
void KeshHighlighterTest::keywordsAndNumbersAsTheirPatternsMatch()
{
    // The pieces mix keywords, digits, hex letters, "0x" and "0b" prefixes, word and non-word
    // characters and non-ASCII characters, so random joins both create and break word edges.
    const QStringList pieces{"if",
                             "end",
                             "do",
                             "in",
                             "emit",
                             "0",
                             "1",
                             "5",
                             "x",
                             "b",
                             "F",
                             "g",
                             "-",
                             "_",
                             " ",
                             ".",
                             "(",
                             "0x",
                             "0b",
                             "a",
                             QString::fromUtf8("\xc3\xa9"),
                             QString::fromUtf8("\xcc\x81"),
                             QString::fromUtf8("\xd9\xa3")};
    QStringList keywordPatterns;
    // Each keyword is wrapped in \b so it matches only as a whole word, like the expected maps
    // above.
    for (const char* keyword : {"emit", "while",  "do",  "for", "in",    "step", "if",      "then",
                                "else", "elseif", "end", "var", "const", "call", "onevent", "ontimer",
                                "when", "and",    "or",  "not", "abs",   "sub",  "callsub", "return"})
        keywordPatterns << QStringLiteral("\\b%1\\b").arg(QLatin1String(keyword));
    // Matches are scanned left to right without overlap, and the step of at least one character
    // keeps a zero-length match from looping forever.
    const auto matches = [](QString pattern, const QString& line, QChar colour, QString& map) {
        QRegExp expression(pattern);
        for (int i = expression.indexIn(line); i >= 0;
             i = expression.indexIn(line, i + qMax(expression.matchedLength(), 1)))
            for (int k = i; k < i + expression.matchedLength(); ++k)
                map[k] = colour;
    };

    // The fixed seed gives the same 400 lines on every run, so a failure reproduces.
    QRandomGenerator random(40);
    QStringList lines;
    for (int n = 0; n < 400; ++n) {
        QString line;
        // Each line joins 1 to 8 pieces.
        for (int k = 1 + random.bounded(8); k > 0; --k)
            line += pieces[random.bounded(pieces.size())];
        lines << line;
    }
    // No piece contains "#", so no comment starts and no state passes between lines; only keyword
    // and number colours are expected.
    Fixture fixture(lines.join(QLatin1Char('\n')));
    for (int n = 0; n < lines.size(); ++n) {
        const QString& line = lines[n];
        QString expected(line.size(), QLatin1Char('.'));
        for (const QString& pattern : keywordPatterns)
            matches(pattern, line, QLatin1Char('r'), expected);
        // Numbers are written after keywords, so a number's 'b' takes precedence wherever the two
        // overlap.
        matches(QStringLiteral("\\b(-{0,1}\\d+|0x([0-9]|[a-f]|[A-F])+|0b[0-1]+)\\b"), line, QLatin1Char('b'),
                expected);
        // The message is the line's text, so a failure names the line that differs.
        QVERIFY2(colourMap(fixture.line(n)) == expected, qPrintable(line));
    }
}

void KeshHighlighterTest::multiLineComments_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("colours");
    // A state of 1 means the line ends inside an open block comment, 0 that it does not.
    QTest::addColumn<QList<int>>("states");

    // "a #* b" opens the comment (state 1), "call 1" stays inside it, and "c *# if" closes it; the
    // line's remainder is green by the "#" rule, and the state drops to 0 so "if" is a keyword
    // again.
    QTest::newRow("open, body, close, after")
        << "a #* b\ncall 1\nc *# if\nif" << QStringList{"..gggg", "gggggg", "ggggggg", "rr"}
        << QList<int>{1, 1, 0, 0};
    QTest::newRow("code after the closing line is code again")
        << "#*\nx *#\nif 1" << QStringList{"gg", "gggg", "rr.b"} << QList<int>{1, 0, 0};
    // The "#" of "*#" starts a one-line comment, so the later "#*" lies inside it and opens
    // nothing.
    QTest::newRow("close then reopen on one line does not reopen")
        << "#*\nx *# #* y\nif" << QStringList{"gg", "ggggggggg", "rr"} << QList<int>{1, 0, 0};
    // The trailing newline makes an empty third block, which still inherits state 1.
    QTest::newRow("never closed") << "#* x\nend\n" << QStringList{"gggg", "ggg", ""} << QList<int>{1, 1, 1};
}

void KeshHighlighterTest::multiLineComments()
{
    QFETCH(QString, text);
    QFETCH(QStringList, colours);
    QFETCH(QList<int>, states);
    Fixture fixture(text);
    // Each row must give as many states as colour maps.
    for (int i = 0; i < colours.size(); ++i) {
        QCOMPARE(colourMap(fixture.line(i)), colours.at(i));
        QCOMPARE(fixture.line(i).userState(), states.at(i));
    }
}

void KeshHighlighterTest::lineMarksTintLines_data()
{
    QTest::addColumn<QStringList>("marks");
    QTest::addColumn<bool>("executionMarksVisible");
    // An invalid QColor means the line must carry no background at all.
    QTest::addColumn<QColor>("tint");

    QTest::newRow("pending breakpoint") << QStringList{"breakpointPending"} << false << QColor(255, 240, 178);
    QTest::newRow("breakpoint wins over pending")
        << QStringList{"breakpointPending", "breakpoint"} << false << QColor(255, 211, 178);
    // Without executionMarksVisible the "active" mark adds no tint.
    QTest::newRow("active hidden") << QStringList{"active"} << false << QColor();
    QTest::newRow("active shown") << QStringList{"active", "breakpoint"} << true << QColor(220, 220, 255);
    QTest::newRow("execution error wins")
        << QStringList{"active", "executionError"} << true << QColor(240, 100, 100);
}

void KeshHighlighterTest::lineMarksTintLines()
{
    QFETCH(QStringList, marks);
    QFETCH(bool, executionMarksVisible);
    QFETCH(QColor, tint);

    // The second line is a control that no mark touches.
    Fixture fixture("a = 1\nb = 2");
    // This is set before rehighlight so the pass below sees it.
    fixture.editor.executionMarksVisible = executionMarksVisible;
    // setUserData hands the object to the block's document, which then owns it.
    auto* data = new KeshEditorUserData;
    for (const QString& mark : marks)
        data->marks.insert(mark, QVariant());
    QTextBlock line = fixture.line(0);
    line.setUserData(data);
    fixture.highlighter->rehighlight();

    // The tint must cover every character of the marked line, not just its tokens.
    for (int i = 0; i < line.text().size(); ++i) {
        const QTextCharFormat format = formatAt(line, i);
        if (tint.isValid())
            QCOMPARE(format.background().color(), tint);
        else
            QVERIFY(!format.hasProperty(QTextFormat::BackgroundBrush));
    }
    // The number keeps its colour under the tint; the other line is untouched.
    QCOMPARE(formatAt(line, 4).foreground().color(), QColor(Qt::darkBlue));
    QVERIFY(!formatAt(fixture.line(1), 0).hasProperty(QTextFormat::BackgroundBrush));
}

// The marked line lies inside a block comment, so its "if" stays comment green while the pending
// breakpoint tint is added beneath.
void KeshHighlighterTest::breakpointTintsCommentsAndSyntax()
{
    Fixture fixture("#*\nx if\n*#");
    auto* data = new KeshEditorUserData;
    data->marks.insert("breakpointPending", QVariant());
    QTextBlock line = fixture.line(1);
    line.setUserData(data);
    fixture.highlighter->rehighlight();

    QCOMPARE(colourMap(line), QString("gggg"));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(formatAt(line, i).background().color(), QColor(255, 240, 178));
}

void KeshHighlighterTest::errorPositionMarksOneToken_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("colours");

    // The marked token runs from position 4 over word characters and the dot, so
    // "motor.left_speed" is red while " + " is not and "1" keeps its number colour.
    QTest::newRow("dotted name") << "x = motor.left_speed + 1" << 4 << "....RRRRRRRRRRRRRRRR...b";
    // At a non-word character only that one character is marked.
    QTest::newRow("non-word character marks one") << "if (x" << 3 << "rr.R.";
    QTest::newRow("unicode letters and digits") << "a = été2" << 4 << "....RRRR";
    // A position beyond the line or below zero marks nothing, and the rest of the line keeps its
    // ordinary colours.
    QTest::newRow("past the end marks nothing") << "if x" << 9 << "rr..";
    QTest::newRow("negative marks nothing") << "if x" << -1 << "rr..";
}

void KeshHighlighterTest::errorPositionMarksOneToken()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(QString, colours);

    Fixture fixture(text);
    auto* data = new KeshEditorUserData;
    // The error position is stored as an int in the marks under "errorPos".
    data->marks.insert("errorPos", position);
    QTextBlock line = fixture.line(0);
    line.setUserData(data);
    fixture.highlighter->rehighlight();
    QCOMPARE(colourMap(line), colours);
}

QTEST_MAIN(KeshHighlighterTest)
#include "KeshHighlighterTest.moc"
