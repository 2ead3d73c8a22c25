/*
 * Qt Test cases for the code editor's editing features, used on an editable view. Breakpoints are
 * kept as marks in per-block user data and announced by signals. The cases also cover the context
 * menu, comment toggling, Tab indentation, indentation kept on a new line, the completion context
 * reported through refreshModelRequest, and the completer's popup. Helpers place the text cursor
 * or a selection, then each test calls one editor method or sends keys and compares the text, the
 * emitted signals or the marks. Offsets in the data tables are character positions in the plain
 * text, each newline counting as one.
 */
#include "KeshEditor.h"
#include "KeshEditorUserData.h"
#include "KeshHighlighter.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QMenu>
#include <QStringListModel>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

using Velkor::KeshEditor;
using Velkor::KeshEditorUserData;
using Velkor::LocalContext;

namespace {

KeshEditorUserData* marksOf(const QTextBlock& block)
{
    // dynamic_cast gives null when a block has no user data or data of another type, and the tests
    // read null as "no marks".
    return dynamic_cast<KeshEditorUserData*>(block.userData());
}

void select(KeshEditor& editor, int from, int to)
{
    QTextCursor cursor(editor.document());
    cursor.setPosition(from);
    // from becomes the anchor and to the position. Equal values leave a bare cursor with no
    // selection.
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
}

void moveToEnd(KeshEditor& editor)
{
    QTextCursor cursor(editor.document());
    cursor.movePosition(QTextCursor::End);
    editor.setTextCursor(cursor);
}

// The popup of the completer; the editor's own member is not public.
QAbstractItemView* completionPopup(KeshEditor& editor)
{
    // Takes the editor's first QCompleter child. findChild returns null when there is none, so
    // this must run after setCompleterModel.
    return editor.findChild<QCompleter*>()->popup();
}

} // namespace

// The editing facilities, on an editable view (the program itself keeps its
// view read-only).
class KeshEditorEditingTest : public QObject
{
    Q_OBJECT

private slots:
    void settingBreakpointsEmitsAndMarks();
    void clearingBreakpointsKeepsOtherMarks();
    void breakpointMarkTintsTheLine();
    void contextMenuTogglesBreakpointAndInsertsKeywords();
    void commentToggling_data();
    void commentToggling();
    void tabIndentsSelectedLines_data();
    void tabIndentsSelectedLines();
    void newLineKeepsIndentation();
    void editingContext_data();
    void editingContext();
    void contextIsReportedOnlyWhenItChanges();
    void completionPopupFollowsTyping();
    void wordEndingCharactersHideThePopup();
    void popupKeysAreLeftToThePopup();
    void insertKeyword_data();
    void insertKeyword();
};

void KeshEditorEditingTest::settingBreakpointsEmitsAndMarks()
{
    KeshEditor editor;
    editor.setPlainText("a\nb\nc\nd");
    QSignalSpy set(&editor, &KeshEditor::breakpointSet);
    QSignalSpy cleared(&editor, &KeshEditor::breakpointCleared);
    QSignalSpy clearedAll(&editor, &KeshEditor::breakpointClearedAll);
    QTextDocument* doc = editor.document();

    editor.setBreakpoint(doc->findBlockByNumber(1));
    // Setting the same line twice emits twice but still leaves a single mark key.
    editor.setBreakpoint(doc->findBlockByNumber(1)); // again: emitted again, still one mark
    // In "a\nb\nc\nd" offset 6 is the "d", so the toggle acts on block 3.
    select(editor, 6, 6);
    editor.toggleBreakpoint(); // the cursor's line, 3
    QCOMPARE(set.size(), 3);
    QCOMPARE(set.at(0).at(0).toUInt(), 1u);
    QCOMPARE(set.at(1).at(0).toUInt(), 1u);
    QCOMPARE(set.at(2).at(0).toUInt(), 3u);
    // A newly set breakpoint is stored under "breakpointPending".
    QCOMPARE(marksOf(doc->findBlockByNumber(1))->marks.keys(), QStringList{"breakpointPending"});
    // The line numbers come back in ascending order.
    QCOMPARE(editor.breakpoints(), (std::vector<unsigned>{1, 3}));
    QVERIFY(editor.isBreakpoint(3));
    // Without an argument the check uses the cursor's line, 3.
    QVERIFY(editor.isBreakpoint());
    QVERIFY(!editor.isBreakpoint(0));
    // A line number past the end simply gives false.
    QVERIFY(!editor.isBreakpoint(99));

    editor.toggleBreakpoint(doc->findBlockByNumber(1));
    QCOMPARE(cleared.size(), 1);
    QCOMPARE(cleared.at(0).at(0).toUInt(), 1u);
    // Clearing the only mark removes the user data altogether. Compare clearAllBreakpoints below,
    // which leaves it attached.
    QVERIFY(!doc->findBlockByNumber(1).userData()); // nothing left: the data goes
    QCOMPARE(editor.breakpoints(), (std::vector<unsigned>{3}));

    editor.clearAllBreakpoints();
    QCOMPARE(clearedAll.size(), 1);
    // Clearing all emits breakpointClearedAll only, with no breakpointCleared per line.
    QCOMPARE(cleared.size(), 1);
    QVERIFY(editor.breakpoints().empty());
    QVERIFY(marksOf(doc->findBlockByNumber(3))); // emptied data stays attached
}

void KeshEditorEditingTest::clearingBreakpointsKeepsOtherMarks()
{
    KeshEditor editor;
    editor.setPlainText("a\nb");
    QTextBlock line = editor.document()->firstBlock();
    // setUserData hands the object to the block.
    auto* data = new KeshEditorUserData;
    data->marks.insert("errorPos", 0);
    data->marks.insert("breakpoint", true);
    line.setUserData(data);
    QVERIFY(editor.isBreakpoint(0)); // a confirmed breakpoint counts too

    editor.clearBreakpoint(line);
    // The same object stays attached, and only the "breakpoint" key is removed from it.
    QCOMPARE(marksOf(line), data);
    QCOMPARE(data->marks.keys(), QStringList{"errorPos"});
    QVERIFY(!editor.isBreakpoint(0));
}

void KeshEditorEditingTest::breakpointMarkTintsTheLine()
{
    KeshEditor editor;
    // The tint reaches the layout through the highlighter's formats, so one is attached here.
    new Velkor::KeshHighlighter(&editor, editor.document());
    editor.setPlainText("a = 1\nb = 2");
    const QTextBlock line = editor.document()->findBlockByNumber(1);
    const auto tintOf = [&line]() {
        // Returns the background of a format range that starts at column 0, or an invalid colour
        // when there is none.
        for (const QTextLayout::FormatRange& range : line.layout()->formats()) {
            if (range.start == 0)
                return range.format.background().color();
        }
        return QColor();
    };
    QVERIFY(!tintOf().isValid());
    editor.setBreakpoint(line);
    QCOMPARE(tintOf(), QColor(255, 240, 178));
    editor.clearBreakpoint(line);
    QVERIFY(!tintOf().isValid());
}

void KeshEditorEditingTest::contextMenuTogglesBreakpointAndInsertsKeywords()
{
    KeshEditor editor;
    editor.resize(300, 200);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.setPlainText("a\nb\n");
    moveToEnd(editor);

    // Chooses an entry of the menu (or of its keyword submenu) once it is
    // open, the way a user's Return key does.
    const auto choose = [](const QString& text) {
        // The timer fires only once the event loop runs again. The checks straight after openMenu
        // expect the choice to be made while the menu is open.
        QTimer::singleShot(0, [text]() {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            for (QAction* action : menu->actions()) {
                if (action->text() == text) {
                    menu->setActiveAction(action);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
                QMenu* sub = action->menu();
                if (!sub)
                    continue;
                for (QAction* entry : sub->actions()) {
                    if (entry->text() == text) {
                        // For a submenu entry: activate the parent action, open it with Right,
                        // then confirm the entry with Return.
                        menu->setActiveAction(action);
                        QTest::keyClick(menu, Qt::Key_Right);
                        sub->setActiveAction(entry);
                        QTest::keyClick(sub, Qt::Key_Return);
                        return;
                    }
                }
            }
            // The menu is closed before failing, so that the open menu does not keep openMenu from
            // returning.
            menu->close();
            QFAIL(qPrintable("no menu entry " + text));
        });
    };
    // The mouse sits on the first line while the text cursor sits at the end, so each action shows
    // which of the two lines it used.
    const QPoint onFirstLine = editor.cursorRect(QTextCursor(editor.document()->firstBlock())).center();
    const auto openMenu = [&]() {
        QContextMenuEvent event(QContextMenuEvent::Mouse, onFirstLine,
                                editor.viewport()->mapToGlobal(onFirstLine));
        QApplication::sendEvent(editor.viewport(), &event);
    };

    QSignalSpy set(&editor, &KeshEditor::breakpointSet);
    choose("Set breakpoint");
    openMenu();
    QCOMPARE(set.size(), 1);
    QCOMPARE(set.at(0).at(0).toUInt(), 0u); // the line under the mouse, not the cursor's
    choose("Clear breakpoint");
    openMenu();
    QVERIFY(editor.breakpoints().empty());

    choose("onevent"); // at the text cursor, not at the mouse
    openMenu();
    // The keyword goes in at the text cursor with a space after it.
    QCOMPARE(editor.toPlainText(), QString("a\nb\nonevent "));
}

void KeshEditorEditingTest::commentToggling_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("selected");

    const QString code = "a = 1\nb = 2\nc = 3";
    QTest::newRow("comment two lines")
        << code << 2 << 8 << 0 << "#a = 1\n#b = 2\nc = 3" << QString("#a = 1\u2029#b = 2\u2029");
    QTest::newRow("selection ending at a line start leaves it out")
        << code << 0 << 6 << 0 << "#a = 1\nb = 2\nc = 3" << QString("#a = 1\u2029");
    QTest::newRow("no selection: the cursor's line")
        << code << 7 << 7 << 0 << "a = 1\n#b = 2\nc = 3" << QString("#b = 2\u2029");
    QTest::newRow("last line selects to the end")
        << code << 13 << 14 << 0 << "a = 1\nb = 2\n#c = 3" << QString("#c = 3");
    QTest::newRow("empty line gets a #") << "a\n\nb" << 2 << 2 << 0 << "a\n#\nb" << QString("#\u2029");
    QTest::newRow("uncomment leaves plain lines alone")
        << "#a\nb\n##c" << 0 << 8 << 1 << "a\nb\n#c" << QString("a\u2029b\u2029#c");
    QTest::newRow("unknown operation changes nothing")
        << code << 0 << 17 << 2 << code << QString("a = 1\u2029b = 2\u2029c = 3");
}

void KeshEditorEditingTest::commentToggling()
{
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, operation);
    QFETCH(QString, expected);
    QFETCH(QString, selected);

    KeshEditor editor;
    editor.setPlainText(text);
    select(editor, from, to);
    // The int is cast to the enum, so the "unknown" row passes 2 as is.
    editor.commentAndUncommentSelection(static_cast<KeshEditor::CommentOperation>(operation));
    QCOMPARE(editor.toPlainText(), expected);
    QCOMPARE(editor.textCursor().selectedText(), selected);
    if (expected != text) {
        // A single undo must restore the original text, so the toggle has to be one edit block.
        editor.document()->undo(); // one edit block
        QCOMPARE(editor.toPlainText(), text);
    }
}

void KeshEditorEditingTest::tabIndentsSelectedLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("control");
    QTest::addColumn<QString>("expected");

    // With no selection, Tab inserts a literal tab at the cursor.
    QTest::newRow("no selection inserts a tab") << "ab" << 1 << 1 << false << "a\tb";
    // Even a selection inside one line indents that whole line instead of replacing the selected
    // text.
    QTest::newRow("selection inside one line") << "abc\ndef" << 1 << 2 << false << "\tabc\ndef";
    QTest::newRow("selection over two lines") << "abc\ndef\nghi" << 1 << 5 << false << "\tabc\n\tdef\nghi";
    QTest::newRow("unindent tab and four spaces")
        << "\tabc\n    def\n  ghi" << 0 << 16 << true << "abc\ndef\n  ghi";
    // Fewer than four spaces are left as they are.
    QTest::newRow("unindent three spaces leaves them") << "   x" << 0 << 4 << true << "   x";
    // Each press removes only one level: one tab, or four of the eight spaces.
    QTest::newRow("unindent removes one level") << "\t\tx\n        y" << 0 << 12 << true << "\tx\n    y";
}

void KeshEditorEditingTest::tabIndentsSelectedLines()
{
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, control);
    QFETCH(QString, expected);

    KeshEditor editor;
    editor.setPlainText(text);
    select(editor, from, to);
    QTest::keyClick(&editor, Qt::Key_Tab, control ? Qt::ControlModifier : Qt::NoModifier);
    QCOMPARE(editor.toPlainText(), expected);
}

void KeshEditorEditingTest::newLineKeepsIndentation()
{
    KeshEditor editor;
    editor.setPlainText("onevent x\n\t  a = 1");
    moveToEnd(editor);
    QTest::keyClick(&editor, Qt::Key_Return);
    QTest::keyClicks(&editor, "b");
    QTest::keyClick(&editor, Qt::Key_Enter);
    // Return and Enter both copy the current line's leading "\t  ", and the new last line holds
    // only that indentation.
    QCOMPARE(editor.toPlainText(), QString("onevent x\n\t  a = 1\n\t  b\n\t  "));

    select(editor, 0, 0);
    // At offset 0 the new line gets no indentation, the first line having none before the cursor.
    QTest::keyClick(&editor, Qt::Key_Return);
    QCOMPARE(editor.toPlainText(), QString("\nonevent x\n\t  a = 1\n\t  b\n\t  "));
}

void KeshEditorEditingTest::editingContext_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("context");

    QTest::newRow("native function") << "call mo" << 3;
    QTest::newRow("dotted native function") << "call math.sq" << 3;
    // "call " with its space already gives the same context as a partly typed name after call.
    QTest::newRow("after call and a space") << "call " << 3;
    QTest::newRow("subroutine") << "callsub tur" << 4;
    QTest::newRow("event handler") << "onevent but" << 5;
    QTest::newRow("emitted event") << "emit pair" << 5;
    QTest::newRow("variable definition") << "var spe" << 1;
    QTest::newRow("constant definition") << "const ma" << 1;
    QTest::newRow("assignment") << "speed = le" << 6;
    QTest::newRow("other line") << "if x" << 2;
    // Without a following space, "call" gives the same context as "if x".
    QTest::newRow("the word call itself") << "call" << 2;
}

void KeshEditorEditingTest::editingContext()
{
    QFETCH(QString, typed);
    QFETCH(int, context);

    KeshEditor editor;
    QSignalSpy requests(&editor, &KeshEditor::refreshModelRequest);
    QTest::keyClicks(&editor, typed);
    QVERIFY(!requests.isEmpty());
    // Each key typed may emit, so the last request holds the context of the whole typed text.
    QCOMPARE(requests.last().at(0).value<LocalContext>(), static_cast<LocalContext>(context));
}

void KeshEditorEditingTest::contextIsReportedOnlyWhenItChanges()
{
    KeshEditor editor;
    QSignalSpy requests(&editor, &KeshEditor::refreshModelRequest);
    QTest::keyClicks(&editor, "call ");
    const int before = requests.size();
    QCOMPARE(requests.last().at(0).value<LocalContext>(), Velkor::FunctionContext);
    QTest::keyClicks(&editor, "motor");
    // Typing more of the same name does not emit again.
    QCOMPARE(requests.size(), before);
    QTest::keyClick(&editor, Qt::Key_Return);
    QTest::keyClicks(&editor, "x");
    // After a new line the context returns to the general one.
    QCOMPARE(requests.last().at(0).value<LocalContext>(), Velkor::GeneralContext);
}

void KeshEditorEditingTest::completionPopupFollowsTyping()
{
    KeshEditor editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QStringListModel words({"foo", "foobar", "math.sqrt", "motor"});
    editor.setCompleterModel(&words);
    QAbstractItemView* popup = completionPopup(editor);

    QTest::keyClicks(&editor, "x = fo");
    QVERIFY(popup->isVisible());
    QTest::keyClicks(&editor, "obar"); // the one completion left equals the prefix
    QVERIFY(!popup->isVisible());

    QTest::keyClicks(&editor, " + MA");
    QVERIFY(popup->isVisible()); // case-insensitive
    // The completion replaces the typed prefix "MA" instead of being appended to it.
    editor.insertCompletion("math.sqrt");
    QCOMPARE(editor.toPlainText(), QString("x = foobar + math.sqrt"));

    QTest::keyClicks(&editor, " + math.s"); // a dotted prefix
    // The dot stays in the completion prefix instead of ending the word.
    QCOMPARE(editor.findChild<QCompleter*>()->completionPrefix(), QString("math.s"));
    QVERIFY(popup->isVisible());
    editor.insertCompletion("math.sqrt");
    QCOMPARE(editor.toPlainText(), QString("x = foobar + math.sqrt + math.sqrt"));
}

void KeshEditorEditingTest::wordEndingCharactersHideThePopup()
{
    KeshEditor editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QStringListModel words({"foo", "fox"});
    editor.setCompleterModel(&words);
    QAbstractItemView* popup = completionPopup(editor);

    const QString enders = QStringLiteral("~!#$%^&*()+{}|:<>?,/;'[]\\-=@\"");
    // Guards the literal against an edit that drops or duplicates a character.
    QCOMPARE(enders.size(), 29);
    for (const QChar ender : enders) {
        editor.clear();
        QTest::keyClicks(&editor, "fo");
        QVERIFY(popup->isVisible());
        // After an ender a new word begins, so typing "fo" shows the popup again.
        QTest::keyClicks(&editor, QString(ender) + "fo");
        QVERIFY(popup->isVisible());
        // The ender itself, typed straight after a prefix, hides the popup.
        QTest::keyClicks(&editor, QString(ender));
        QVERIFY2(!popup->isVisible(), qPrintable(QString("after ") + ender));
    }
}

void KeshEditorEditingTest::popupKeysAreLeftToThePopup()
{
    KeshEditor editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QStringListModel words({"foo", "fox"});
    editor.setCompleterModel(&words);
    QTest::keyClicks(&editor, "fo");
    QVERIFY(completionPopup(editor)->isVisible());

    // While the popup is visible, each of these keys is left unaccepted for the popup to handle,
    // and the text stays "fo".
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Escape}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&editor, &press);
        QVERIFY(!press.isAccepted());
    }
    QCOMPARE(editor.toPlainText(), QString("fo"));
}

void KeshEditorEditingTest::insertKeyword_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("expected");

    QTest::newRow("var") << "var"
                         << "x var y";
    QTest::newRow("else") << "else"
                          << "x else\n\ty";
    QTest::newRow("onevent") << "onevent"
                             << "x onevent y";
    QTest::newRow("sub") << "sub"
                         << "x sub y";
    QTest::newRow("callsub") << "callsub"
                             << "x callsub y";
    QTest::newRow("if as is") << "if"
                              << "x ify";
    QTest::newRow("while as is") << "while"
                                 << "x whiley";
}

void KeshEditorEditingTest::insertKeyword()
{
    QFETCH(QString, keyword);
    QFETCH(QString, expected);

    KeshEditor editor;
    editor.setPlainText("x SEL y");
    // Offsets 2 to 6 cover "SEL " with its trailing space.
    select(editor, 2, 6); // "SEL " is replaced
    editor.insertKeyword(keyword);
    QCOMPARE(editor.toPlainText(), expected);
    // The replacement undoes in a single step.
    editor.document()->undo();
    QCOMPARE(editor.toPlainText(), QString("x SEL y"));
}

QTEST_MAIN(KeshEditorEditingTest)
#include "KeshEditorEditingTest.moc"
