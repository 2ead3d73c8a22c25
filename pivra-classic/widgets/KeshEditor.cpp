#include "KeshEditor.h"

#include "KeshEditorUserData.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QWheelEvent>

#include <algorithm>

namespace Velkor {

namespace {

const QString pendingMark = QStringLiteral("breakpointPending");
const QString breakpointMark = QStringLiteral("breakpoint");

// Typing one of these ends the word being completed.
const QString wordEndingCharacters = QStringLiteral("~!#$%^&*()+{}|:<>?,/;'[]\\-=@\"");

KeshEditorUserData* marksOf(const QTextBlock& block)
{
    return dynamic_cast<KeshEditorUserData*>(block.userData());
}

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

int skipWordBackward(const QString& line, int position)
{
    while (position > 0 && isWordCharacter(line.at(position - 1)))
        --position;
    return position;
}

// Start of the dotted name ending at position: "robot.motor.le" is one name
// to the completer, so the parts before each "." count too.
int dottedNameStart(const QString& line, int position)
{
    position = skipWordBackward(line, position);
    while (position > 0 && line.at(position - 1) == QLatin1Char('.'))
        position = skipWordBackward(line, position - 1);
    return position;
}

// Whether narrow and wide letters take the same room. The font's own claim
// is no guide: some fixed-pitch fonts (Noto Sans Mono, for one) do not make
// it.
bool hasOneAdvance(const QFont& font)
{
    const QFontMetricsF metrics(font);
    return metrics.horizontalAdvance(QStringLiteral("iiii")) ==
           metrics.horizontalAdvance(QStringLiteral("MMMM"));
}

// A fixed-pitch font. A bare typewriter hint is not enough: the widget takes
// the family of the application's font, and the hint then changes nothing.
QFont codeFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter, QFont::PreferDefault);
    if (!hasOneAdvance(font))
        font.setFamily(QStringLiteral("monospace"));
    return font;
}

// The disabled view shows stale code: greyed out, yet still readable. The
// style's disabled text colour is too faint on the disabled background for
// that, so it becomes a mix of the normal text and the disabled background.
QPalette withLegibleDisabledText(QPalette palette)
{
    const QColor text = palette.color(QPalette::Active, QPalette::Text);
    const QColor base = palette.color(QPalette::Disabled, QPalette::Base);
    const auto mix = [](int a, int b) { return (a * 55 + b * 45) / 100; };
    palette.setColor(
        QPalette::Disabled, QPalette::Text,
        QColor(mix(text.red(), base.red()), mix(text.green(), base.green()), mix(text.blue(), base.blue())));
    return palette;
}

const QColor elementBackground(Qt::white);
const QColor tintedElementBackground(255, 255, 200);

} // namespace

KeshEditor::KeshEditor()
    : QPlainTextEdit(nullptr), varDefinitionRegExp(QStringLiteral("^var .*")),
      constDefinitionRegExp(QStringLiteral("^const .*")), leftValueRegExp(QStringLiteral("^\\w+\\s*=.*"))
{
    qRegisterMetaType<LocalContext>("Velkor::LocalContext");

    setFont(codeFont());
    setAcceptDrops(true);
    // A code line broken at the pane's edge reads as two lines and can split
    // a number in two: lines stay whole and the view scrolls sideways.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setPalette(withLegibleDisabledText(palette()));
    setTabStopDistance(fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 4);

    completer = new QCompleter(this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setWrapAround(false);
    completer->setWidget(this);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    connect(completer, QOverload<const QString&>::of(&QCompleter::activated), this,
            &KeshEditor::insertCompletion);
    // Text changed by any other means is no longer the shown elements.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!replacingCode)
            shownCodeValid = false;
    });
}

void KeshEditor::replaceAndHighlightCode(const QList<QString>& code, int highlighted)
{
    if (highlighted < 0 || highlighted >= code.size())
        highlighted = -1;
    QTextCursor cursor = textCursor();
    replacingCode = true;
    if (shownCodeValid) {
        replaceChangedCode(cursor, code);
    } else {
        cursor.beginEditBlock();
        replaceAllCode(cursor, code);
        cursor.endEditBlock();
    }
    replacingCode = false;
    shownCode = code;
    shownCodeValid = true;

    int start = 0;
    for (int i = 0; i < highlighted; ++i)
        start += code.at(i).size();
    const int end = highlighted >= 0 ? start + code.at(highlighted).size() : 0;
    // The tint is painted behind the text rather than kept in the document,
    // so that moving it lays out and highlights nothing again.
    setTint(start, end);
    // Showing the end first and then the start brings as much of the tinted
    // element into view as fits, its first line always.
    cursor.setPosition(end);
    setTextCursor(cursor);
    cursor.setPosition(start);
    setTextCursor(cursor);
    ensureCursorVisible();
    if (!isEnabled())
        greyOutWhileDisabled();
}

void KeshEditor::setTint(int start, int end)
{
    if (tintStart.isNull()) {
        tintStart = QTextCursor(document());
        tintEnd = QTextCursor(document());
    }
    if (tintStart.position() == start && tintEnd.position() == end)
        return;
    tintStart.setPosition(start);
    tintEnd.setPosition(end);
    viewport()->update();
}

void KeshEditor::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange)
        greyOutWhileDisabled();
}

void KeshEditor::greyOutWhileDisabled()
{
    if (isEnabled()) {
        if (!extraSelections().isEmpty())
            setExtraSelections({});
        return;
    }
    QTextEdit::ExtraSelection everything;
    everything.cursor = QTextCursor(document());
    everything.cursor.select(QTextCursor::Document);
    everything.format.setForeground(palette().color(QPalette::Disabled, QPalette::Text));
    everything.format.setBackground(palette().color(QPalette::Disabled, QPalette::Base));
    setExtraSelections({everything});
}

void KeshEditor::paintEvent(QPaintEvent* event)
{
    paintElementBackgrounds(event->rect());
    QPlainTextEdit::paintEvent(event);
}

// Paints what a background in the characters' own format would: behind the
// characters of each line, as high as the line, white, and the tint behind
// the tinted element. The highlighter's backgrounds are drawn over it. A
// disabled view shows no element backgrounds, the highlighter greys it out.
void KeshEditor::paintElementBackgrounds(const QRect& exposed)
{
    if (!isEnabled() || document()->isEmpty())
        return;
    const int tintFrom = tintStart.isNull() ? 0 : tintStart.position();
    const int tintTo = tintEnd.isNull() ? 0 : qMax(tintEnd.position(), tintFrom);
    QPainter painter(viewport());
    QPointF origin = contentOffset();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF blockRect = blockBoundingRect(block).translated(origin);
        origin.ry() += blockRect.height();
        if (blockRect.top() > exposed.bottom())
            break;
        const QTextLayout* text = block.layout();
        if (!block.isVisible() || !text || blockRect.bottom() < exposed.top())
            continue;
        for (int l = 0; l < text->lineCount(); ++l) {
            const QTextLine line = text->lineAt(l);
            const int from = line.textStart();
            const int to = from + line.textLength();
            if (from == to)
                continue;
            const auto fill = [&](int a, int b, const QColor& colour) {
                if (a >= b)
                    return;
                const qreal left = line.cursorToX(a);
                const qreal right = line.cursorToX(b);
                painter.fillRect(QRectF(blockRect.left() + qMin(left, right), blockRect.top() + line.y(),
                                        qAbs(right - left), line.height()),
                                 colour);
            };
            const int position = block.position();
            const int tintedFrom = qBound(from, tintFrom - position, to);
            const int tintedTo = qBound(from, tintTo - position, to);
            fill(from, tintedFrom, elementBackground);
            fill(tintedFrom, tintedTo, tintedElementBackground);
            fill(tintedTo, to, elementBackground);
        }
    }
}

QRectF KeshEditor::lineGeometry(const QTextBlock& block) const
{
    return blockBoundingGeometry(block).translated(contentOffset());
}

void KeshEditor::replaceAllCode(QTextCursor& cursor, const QList<QString>& code)
{
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    for (int i = 0; i < code.size(); ++i)
        cursor.insertText(code.at(i), QTextCharFormat());
}

namespace {

// The lines of a text, each with its line end.
QVector<QStringRef> linesOf(const QString& text)
{
    QVector<QStringRef> lines;
    int start = 0;
    while (start < text.size()) {
        int end = text.indexOf(QLatin1Char('\n'), start);
        end = end < 0 ? text.size() : end + 1;
        lines.append(text.midRef(start, end - start));
        start = end;
    }
    return lines;
}

// A piece of the shown text to rewrite, in the old text's positions.
struct CodePiece
{
    int from;
    int to;
    QString text;
};

// The characters that differ between two versions of a line at `at`: a
// renumbered row changes a digit or two of its line, and the rest of the
// line, its end included, stays, so that the line stays one block of the
// document.
CodePiece changedCharacters(const QStringRef& before, const QStringRef& after, int at)
{
    const int shorter = qMin(before.size(), after.size());
    int head = 0;
    while (head < shorter && before.at(head) == after.at(head))
        ++head;
    int tail = 0;
    while (tail < shorter - head && before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail))
        ++tail;
    return {at + head, at + before.size() - tail, after.mid(head, after.size() - head - tail).toString()};
}

// The elements `first` to `first + count` changed in place: one element
// that moved (a row whose event changed goes to its new place among the
// handlers) shifts every element between its old and its new place by one,
// and only that element is rewritten, at both places. None when the change
// is not one moved element. `from` is where element `first` starts.
QVector<CodePiece> movedElement(const QList<QString>& old, const QList<QString>& code, int first, int count,
                                int from)
{
    if (count <= 2)
        return {};
    const auto oldFrom = old.begin() + first;
    const auto newFrom = code.begin() + first;
    const bool movedDown = std::equal(oldFrom + 1, oldFrom + count, newFrom);
    if (!movedDown && !std::equal(oldFrom, oldFrom + count - 1, newFrom + 1))
        return {};
    const int last = first + count - 1;
    int to = from;
    for (int i = first; i <= last; ++i)
        to += old.at(i).size();
    if (movedDown)
        return {{from, from + old.at(first).size(), QString()}, {to, to, code.at(last)}};
    return {{from, from, code.at(first)}, {to - old.at(last).size(), to, QString()}};
}

// Any other change of the elements from `first` on (`oldChanged` of them
// before, `newChanged` now): the changed elements are paired from their
// end, those left over at their start were removed or added, and a paired
// element of as many lines is rewritten line by line, each line only where
// it differs. Many pieces that change most of the lines between them
// become one, from the first changed element to the last; pieces spread
// thinly (a removed row renumbers each row below it, one line of each)
// stay apart, as rewriting every line between them would cost far more.
QVector<CodePiece> changedPieces(const QList<QString>& old, const QList<QString>& code, int first,
                                 int oldChanged, int newChanged, int from)
{
    QVector<CodePiece> pieces;
    const int paired = qMin(oldChanged, newChanged);
    CodePiece ends{from, from, QString()};
    for (int i = first; i < first + oldChanged - paired; ++i)
        ends.to += old.at(i).size();
    for (int i = first; i < first + newChanged - paired; ++i)
        ends.text += code.at(i);
    if (ends.to > ends.from || !ends.text.isEmpty())
        pieces.append(ends);
    int position = ends.to;
    int pairedLines = 0;
    for (int k = 0; k < paired; ++k) {
        const QString& before = old.at(first + oldChanged - paired + k);
        const QString& after = code.at(first + newChanged - paired + k);
        const QVector<QStringRef> beforeLines = linesOf(before);
        const QVector<QStringRef> afterLines = linesOf(after);
        pairedLines += beforeLines.size();
        if (beforeLines.size() != afterLines.size()) {
            pieces.append({position, position + before.size(), after});
        } else {
            int at = position;
            for (int line = 0; line < afterLines.size(); ++line) {
                if (beforeLines[line] != afterLines[line])
                    pieces.append(changedCharacters(beforeLines[line], afterLines[line], at));
                at += beforeLines[line].size();
            }
        }
        position += before.size();
    }

    constexpr int maxSeparateChanges = 8;
    if (pieces.size() <= maxSeparateChanges || 2 * pieces.size() <= pairedLines)
        return pieces;
    int size = 0;
    for (int i = first; i < first + newChanged; ++i)
        size += code.at(i).size();
    QString text;
    text.reserve(size);
    for (int i = first; i < first + newChanged; ++i)
        text += code.at(i);
    return {{from, position, text}};
}

} // namespace

// Rewrites only what differs. A few changed lines (an edited card) are each
// their own change of the document, so that the view lays out and
// highlights only them again; each such change also costs the document
// and the view some work of its own, so many changed lines that make up
// most of the text between them are rewritten as one change from the first
// changed element to the last. Either way the replacement is one step of
// the document's undo history.
void KeshEditor::replaceChangedCode(QTextCursor& cursor, const QList<QString>& code)
{
    const QList<QString>& old = shownCode;
    const int oldCount = old.size();
    const int newCount = code.size();
    int prefix = 0;
    while (prefix < oldCount && prefix < newCount && old.at(prefix) == code.at(prefix))
        ++prefix;
    int suffix = 0;
    while (suffix < oldCount - prefix && suffix < newCount - prefix &&
           old.at(oldCount - 1 - suffix) == code.at(newCount - 1 - suffix))
        ++suffix;

    int changedFrom = 0;
    for (int i = 0; i < prefix; ++i)
        changedFrom += old.at(i).size();

    // Every replacement is one step of the document's undo history, even
    // one that changes nothing: its first character's format is set again.
    if (prefix == oldCount && oldCount == newCount) {
        if (document()->characterCount() > 1) {
            cursor.beginEditBlock();
            cursor.setPosition(0);
            cursor.setPosition(1, QTextCursor::KeepAnchor);
            cursor.setCharFormat(QTextCharFormat());
            cursor.endEditBlock();
        }
        return;
    }

    const int oldChanged = oldCount - suffix - prefix;
    const int newChanged = newCount - suffix - prefix;
    QVector<CodePiece> pieces;
    if (oldChanged == newChanged)
        pieces = movedElement(old, code, prefix, oldChanged, changedFrom);
    if (pieces.isEmpty())
        pieces = changedPieces(old, code, prefix, oldChanged, newChanged, changedFrom);
    // From the last piece back, so that the old positions stay right.
    for (int i = pieces.size() - 1; i >= 0; --i) {
        if (i == pieces.size() - 1)
            cursor.beginEditBlock();
        else
            cursor.joinPreviousEditBlock();
        cursor.setPosition(pieces[i].from);
        cursor.setPosition(pieces[i].to, QTextCursor::KeepAnchor);
        if (cursor.hasSelection())
            cursor.removeSelectedText();
        if (!pieces[i].text.isEmpty())
            cursor.insertText(pieces[i].text, QTextCharFormat());
        cursor.endEditBlock();
    }
}

void KeshEditor::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        const int delta = event->angleDelta().y();
        if (delta > 0) {
            zoomIn(1);
            event->accept();
            return;
        }
        if (delta < 0) {
            zoomOut(1);
            event->accept();
            return;
        }
    }
    QPlainTextEdit::wheelEvent(event);
}

void KeshEditor::keyPressEvent(QKeyEvent* event)
{
    if (isReadOnly()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    if (handleCompleter(event) || handleTab(event) || handleNewLine(event))
        return;

    QKeyEvent typed(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                    event->nativeVirtualKey(), event->nativeModifiers(), event->text(), event->isAutoRepeat(),
                    event->count());
    QPlainTextEdit::keyPressEvent(event);
    detectLocalContextChange(&typed);
    doCompletion(&typed);
}

void KeshEditor::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu(event->pos());
    if (isReadOnly()) {
        menu->exec(event->globalPos());
        delete menu;
        return;
    }

    menu->addSeparator();
    const QTextBlock block = cursorForPosition(event->pos()).block();
    const bool wasBreakpoint = isBreakpoint(block);
    QAction* breakpointAction =
        menu->addAction(wasBreakpoint ? tr("Clear breakpoint") : tr("Set breakpoint"));
    QAction* clearAllAction = menu->addAction(tr("Clear all breakpoints"));
    QMenu* keywords = menu->addMenu(tr("Insert keyword..."));
    for (const char* keyword : {"var", "if", "else", "elseif", "onevent", "while", "for", "sub", "callsub"}) {
        QAction* action = keywords->addAction(QString::fromLatin1(keyword));
        action->setProperty("velkor_keyword", QString::fromLatin1(keyword));
    }

    QAction* chosen = menu->exec(event->globalPos());
    if (chosen) {
        const QVariant keyword = chosen->property("velkor_keyword");
        if (keyword.isValid())
            insertKeyword(keyword.toString());
        else if (chosen == breakpointAction)
            wasBreakpoint ? clearBreakpoint(block) : setBreakpoint(block);
        else if (chosen == clearAllAction)
            clearAllBreakpoints();
    }
    delete menu;
}

bool KeshEditor::handleCompleter(QKeyEvent* event)
{
    if (!completer->popup()->isVisible())
        return false;
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Left to the popup, which chooses or dismisses the completion.
        event->ignore();
        return true;
    default:
        return false;
    }
}

bool KeshEditor::handleTab(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Tab)
        return false;
    const QTextCursor selection = textCursor();
    if (!selection.hasSelection())
        return false;

    QTextDocument* doc = document();
    const int first = doc->findBlock(selection.selectionStart()).blockNumber();
    const int last = doc->findBlock(selection.selectionEnd()).blockNumber();
    const bool unindent = event->modifiers() & Qt::ControlModifier;

    QTextCursor edit(doc);
    edit.beginEditBlock();
    for (int number = first; number <= last; ++number) {
        const QTextBlock block = doc->findBlockByNumber(number);
        edit.setPosition(block.position());
        if (!unindent) {
            edit.insertText(QStringLiteral("\t"));
        } else if (block.text().startsWith(QLatin1Char('\t'))) {
            edit.deleteChar();
        } else if (block.text().startsWith(QLatin1String("    "))) {
            edit.setPosition(block.position() + 4, QTextCursor::KeepAnchor);
            edit.removeSelectedText();
        }
    }
    edit.endEditBlock();
    return true;
}

bool KeshEditor::handleNewLine(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    const QString line = textCursor().block().text();
    int indent = 0;
    while (indent < line.size() && line.at(indent).isSpace())
        ++indent;
    insertPlainText(QLatin1Char('\n') + line.left(indent));
    return true;
}

void KeshEditor::detectLocalContextChange(QKeyEvent*)
{
    const QTextCursor cursor = textCursor();
    const QString line = cursor.block().text().left(cursor.positionInBlock());

    // The word before the (possibly dotted) name being typed, on this line.
    int position = line.size();
    if (position > 0 && line.at(position - 1) == QLatin1Char('.'))
        --position;
    position = dottedNameStart(line, position);
    while (position > 0 && !isWordCharacter(line.at(position - 1)))
        --position;
    const int previousStart = skipWordBackward(line, position);
    const QString previousWord = line.mid(previousStart, position - previousStart);

    LocalContext context;
    if (previousWord == QLatin1String("call"))
        context = FunctionContext;
    else if (previousWord == QLatin1String("callsub"))
        context = SubroutineCallContext;
    else if (previousWord == QLatin1String("onevent") || previousWord == QLatin1String("emit"))
        context = EventContext;
    else if (varDefinitionRegExp.indexIn(line) != -1 || constDefinitionRegExp.indexIn(line) != -1)
        context = VarDefContext;
    else if (leftValueRegExp.indexIn(line) != -1)
        context = LeftValueContext;
    else
        context = GeneralContext;

    if (context != currentContext) {
        currentContext = context;
        emit refreshModelRequest(context);
    }
}

void KeshEditor::doCompletion(QKeyEvent* event)
{
    const QTextCursor cursor = textCursor();
    const QString line = cursor.block().text();
    int end = cursor.positionInBlock();
    while (end < line.size() && isWordCharacter(line.at(end)))
        ++end;
    const int start = dottedNameStart(line, end);
    const QString prefix = line.mid(start, end - start);

    const QString typed = event->text();
    QAbstractItemView* popup = completer->popup();
    if (typed.isEmpty() || prefix.isEmpty() || wordEndingCharacters.contains(typed.right(1))) {
        popup->hide();
        return;
    }

    if (prefix != completer->completionPrefix()) {
        completer->setCompletionPrefix(prefix);
        popup->setCurrentIndex(completer->completionModel()->index(0, 0));
    }
    if (completer->completionCount() == 1 && completer->currentCompletion() == prefix) {
        popup->hide();
        return;
    }
    QRect area = cursorRect();
    area.setWidth(popup->sizeHintForColumn(0) + popup->verticalScrollBar()->sizeHint().width());
    completer->complete(area);
}

void KeshEditor::insertCompletion(const QString& completion)
{
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::Left);
    cursor.movePosition(QTextCursor::EndOfWord);
    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, completer->completionPrefix().length());
    cursor.insertText(completion);
    setTextCursor(cursor);
}

void KeshEditor::setCompleterModel(QAbstractItemModel* model)
{
    completer->setModel(model);
    completer->setCompletionRole(Qt::DisplayRole);
}

void KeshEditor::insertKeyword(const QString& keyword)
{
    QString text = keyword;
    if (keyword == QLatin1String("var") || keyword == QLatin1String("onevent") ||
        keyword == QLatin1String("sub") || keyword == QLatin1String("callsub"))
        text += QLatin1Char(' ');
    else if (keyword == QLatin1String("else"))
        text += QStringLiteral("\n\t");

    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.insertText(text);
    cursor.endEditBlock();
    setTextCursor(cursor);
}

void KeshEditor::setBreakpoint(QTextBlock block)
{
    if (!block.isValid())
        return;
    KeshEditorUserData* data = marksOf(block);
    if (!data) {
        data = new KeshEditorUserData;
        block.setUserData(data);
    }
    data->marks.insert(pendingMark, QVariant());
    refreshMarks(block);
    emit breakpointSet(block.blockNumber());
}

void KeshEditor::setBreakpoint()
{
    setBreakpoint(textCursor().block());
}

void KeshEditor::clearBreakpoint(QTextBlock block)
{
    if (!block.isValid())
        return;
    if (KeshEditorUserData* data = marksOf(block)) {
        data->marks.remove(pendingMark);
        data->marks.remove(breakpointMark);
        if (data->marks.isEmpty())
            block.setUserData(nullptr);
    }
    refreshMarks(block);
    emit breakpointCleared(block.blockNumber());
}

void KeshEditor::clearBreakpoint()
{
    clearBreakpoint(textCursor().block());
}

void KeshEditor::toggleBreakpoint(QTextBlock block)
{
    if (isBreakpoint(block))
        clearBreakpoint(block);
    else
        setBreakpoint(block);
}

void KeshEditor::toggleBreakpoint()
{
    toggleBreakpoint(textCursor().block());
}

void KeshEditor::clearAllBreakpoints()
{
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (KeshEditorUserData* data = marksOf(block)) {
            data->marks.remove(pendingMark);
            data->marks.remove(breakpointMark);
            refreshMarks(block);
        }
    }
    emit breakpointClearedAll();
}

bool KeshEditor::isBreakpoint(QTextBlock block) const
{
    const KeshEditorUserData* data = marksOf(block);
    return data && (data->marks.contains(pendingMark) || data->marks.contains(breakpointMark));
}

bool KeshEditor::isBreakpoint()
{
    return isBreakpoint(textCursor().block());
}

bool KeshEditor::isBreakpoint(int blockNumber) const
{
    return isBreakpoint(document()->findBlockByNumber(blockNumber));
}

std::vector<unsigned> KeshEditor::breakpoints() const
{
    std::vector<unsigned> lines;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (isBreakpoint(block))
            lines.push_back(block.blockNumber());
    }
    return lines;
}

void KeshEditor::commentAndUncommentSelection(CommentOperation operation)
{
    if (operation != CommentSelection && operation != UncommentSelection)
        return;

    QTextDocument* doc = document();
    const QTextCursor selection = textCursor();
    const QTextBlock firstBlock = doc->findBlock(selection.selectionStart());
    QTextBlock lastBlock = doc->findBlock(selection.selectionEnd());
    // A selection that ends where a line starts does not take that line in.
    if (lastBlock != firstBlock && lastBlock.position() == selection.selectionEnd())
        lastBlock = lastBlock.previous();
    const int first = firstBlock.blockNumber();
    const int last = lastBlock.blockNumber();

    QTextCursor edit(doc);
    edit.beginEditBlock();
    for (int number = first; number <= last; ++number) {
        const QTextBlock block = doc->findBlockByNumber(number);
        edit.setPosition(block.position());
        if (operation == CommentSelection)
            edit.insertText(QStringLiteral("#"));
        else if (block.text().startsWith(QLatin1Char('#')))
            edit.deleteChar();
    }
    edit.endEditBlock();

    QTextCursor lines(doc);
    lines.setPosition(doc->findBlockByNumber(first).position());
    const QTextBlock after = doc->findBlockByNumber(last).next();
    if (after.isValid())
        lines.setPosition(after.position(), QTextCursor::KeepAnchor);
    else
        lines.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    setTextCursor(lines);
}

void KeshEditor::refreshMarks(const QTextBlock& block)
{
    // Marks live beside the text, so no change of the document tells the
    // highlighter; ask it to colour the line again.
    for (QSyntaxHighlighter* highlighter : document()->findChildren<QSyntaxHighlighter*>())
        highlighter->rehighlightBlock(block);
    viewport()->update();
}

} // namespace Velkor
