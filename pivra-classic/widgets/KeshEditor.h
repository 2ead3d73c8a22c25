#pragma once

#include <QPlainTextEdit>
#include <QRegExp>
#include <QTextBlock>

#include <vector>

class QAbstractItemModel;
class QCompleter;

namespace Velkor {

// What the user is typing at the cursor, as far as completion cares.
enum LocalContext : int
{
    UnknownContext = 0,        // nothing detected yet
    VarDefContext = 1,         // a variable or constant definition line
    GeneralContext = 2,        // any other line
    FunctionContext = 3,       // after "call": a native function name
    SubroutineCallContext = 4, // after "callsub": a subroutine name
    EventContext = 5,          // after "onevent" or "emit": an event name
    LeftValueContext = 6       // a line starting with an assignment to a name
};

// The code view of the event scripting language. Read-only it shows generated
// code with one element tinted; editable it also offers breakpoints, comment
// toggling, indentation, keyword insertion and word completion. A plain
// text view: it lays out only the lines it shows, so that a change that
// renumbers every line of a long program lays out only those in view.
class KeshEditor : public QPlainTextEdit
{
    Q_OBJECT

public:
    enum CommentOperation
    {
        CommentSelection = 0,
        UncommentSelection = 1
    };

    KeshEditor();

    // Replaces the whole text by the elements, back to back, and tints the
    // element numbered highlighted (none when it is out of range). Only the
    // elements that differ from the ones shown are rewritten, so that only
    // their lines are laid out and highlighted again; the tint is painted,
    // the document does not hold it.
    void replaceAndHighlightCode(const QList<QString>& code, int highlighted);

    void setBreakpoint(QTextBlock block);
    void setBreakpoint();
    void clearBreakpoint(QTextBlock block);
    void clearBreakpoint();
    void toggleBreakpoint(QTextBlock block);
    void toggleBreakpoint();
    void clearAllBreakpoints();
    bool isBreakpoint(QTextBlock block) const;
    bool isBreakpoint();
    bool isBreakpoint(int blockNumber) const;
    std::vector<unsigned> breakpoints() const;

    void commentAndUncommentSelection(CommentOperation operation);
    void insertKeyword(const QString& keyword);
    void setCompleterModel(QAbstractItemModel* model);

    // The first line shown, at least in part, and where a line is drawn in
    // the viewport's coordinates (exact for the lines shown and those near
    // them): what the side strips draw beside.
    using QPlainTextEdit::firstVisibleBlock;
    QRectF lineGeometry(const QTextBlock& block) const;

    // When true the highlighter also shows the "active" and "executionError"
    // marks of a running program.
    bool executionMarksVisible = false;

signals:
    void breakpointSet(unsigned int line);
    void breakpointCleared(unsigned int line);
    void breakpointClearedAll();
    void refreshModelRequest(Velkor::LocalContext context);

public slots:
    void insertCompletion(const QString& completion);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    virtual bool handleCompleter(QKeyEvent* event);
    virtual bool handleTab(QKeyEvent* event);
    virtual bool handleNewLine(QKeyEvent* event);
    virtual void detectLocalContextChange(QKeyEvent* event);
    virtual void doCompletion(QKeyEvent* event);

    QCompleter* completer = nullptr;
    QRegExp varDefinitionRegExp;
    QRegExp constDefinitionRegExp;
    QRegExp leftValueRegExp;
    LocalContext currentContext = UnknownContext;

private:
    void replaceAllCode(QTextCursor& cursor, const QList<QString>& code);
    void replaceChangedCode(QTextCursor& cursor, const QList<QString>& code);
    void setTint(int start, int end);
    void paintElementBackgrounds(const QRect& exposed);
    // A disabled view shows stale code: every character is drawn alike, in
    // the disabled text colour on the disabled background, over whatever the
    // highlighter made of it. Drawn over the text rather than kept in its
    // formats, so that greying out and back lays out and highlights nothing.
    void greyOutWhileDisabled();

    // The elements as last shown; invalid once the text changes otherwise.
    QList<QString> shownCode;
    // The tinted characters; the cursors follow any change of the text.
    QTextCursor tintStart;
    QTextCursor tintEnd;
    bool shownCodeValid = false;
    bool replacingCode = false;

    // The marks changed: the highlighter and the side strips redraw the line.
    void refreshMarks(const QTextBlock& block);
};

} // namespace Velkor

Q_DECLARE_METATYPE(Velkor::LocalContext)
