/*
 * Colours one line of a script at a time for the editor's document. highlightBlock first lays a
 * whole-line tint taken from the line's marks, then keyword and number colours found by scanning
 * the text, then comment and note patterns. Later passes overwrite earlier ones over the same
 * characters. Multi-line comments carry from line to line through the block state, where
 * InsideComment means the line before left a comment open. An error position mark is painted red
 * last.
 */
#include "KeshHighlighter.h"

#include "KeshEditor.h"
#include "KeshEditorUserData.h"

namespace Velkor {

namespace {

// Stored as each line's block state; the first line's previous state is -1, which the code treats
// like OutsideComment.
enum BlockState
{
    OutsideComment = 0,
    InsideComment = 1
};

// Background tints for the line marks; white, used below, stands for no tint.
const QColor pendingBreakpointTint(255, 240, 178);
const QColor breakpointTint(255, 211, 178);
const QColor activeTint(220, 220, 255);
const QColor executionErrorTint(240, 100, 100);

// What a pattern's word boundary takes for a character of a word.
bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('_');
}

// False for positions off either end, so a number at the start or end of a line counts as
// delimited there.
bool isWordAt(const QString& text, int i)
{
    return i >= 0 && i < text.size() && isWordCharacter(text.at(i));
}

// The end of the characters from `from` on that `belongs` accepts.
template <typename Predicate> int runEnd(const QString& text, int from, Predicate belongs)
{
    while (from < text.size() && belongs(text.at(from)))
        ++from;
    return from;
}

// The length of the number that starts at `i`, 0 for none. A decimal number
// (after a word, with its minus sign), or "0x" with hexadecimal digits, or
// "0b" with binary digits; each a whole word, so each takes every such
// character there is and must end at a word's end.
int numberLengthAt(const QString& text, int i)
{
    const auto decimal = [](QChar c) { return c.isDigit(); };
    // Gives the length from i to end when the run reached at least `least` and stops on a non-word
    // character, otherwise 0, so no part of a longer word is ever coloured.
    const auto wholeTo = [&](int end, int least) {
        return end >= least && !isWordAt(text, end) ? end - i : 0;
    };
    // Worked: in "a-12" at the minus, the word before lets the digits run to index 4, and least
    // i+2 demands at least one digit, giving 3; in " -5" the minus has no word before it, so only
    // the 5 is coloured.
    if (text.at(i) == QLatin1Char('-'))
        return isWordAt(text, i - 1) ? wholeTo(runEnd(text, i + 1, decimal), i + 2) : 0;
    // A digit after a word character is part of a name such as x1, not a number; in "12ab" the run
    // ends on 'a', so the 1 gives 0 and the 2 is refused here.
    if (!decimal(text.at(i)) || isWordAt(text, i - 1))
        return 0;
    // "0x1F" gives 4; a bare "0x" reaches only index 2, short of i+3, so 0 is returned and the 0
    // is not coloured either; other digits after 0, as in "09", fall through to the decimal run.
    if (text.at(i) == QLatin1Char('0') && i + 1 < text.size()) {
        const QChar kind = text.at(i + 1);
        if (kind == QLatin1Char('x')) {
            return wholeTo(runEnd(text, i + 2,
                                  [](QChar c) {
                                      return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                                             (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
                                             (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
                                  }),
                           i + 3);
        }
        if (kind == QLatin1Char('b'))
            return wholeTo(
                runEnd(text, i + 2, [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('1'); }),
                i + 3);
    }
    return wholeTo(runEnd(text, i, decimal), i + 1);
}

QTextCharFormat foreground(const QColor& colour)
{
    QTextCharFormat format;
    format.setForeground(colour);
    return format;
}

} // namespace

// Builds the formats and patterns once; highlightBlock only reads them, apart from the match state
// each QRegExp keeps.
KeshHighlighter::KeshHighlighter(KeshEditor* editor, QTextDocument* parent)
    : QSyntaxHighlighter(parent), editor(editor)
{
    keywordFormat = foreground(Qt::darkRed);
    for (const char* keyword : {"emit", "while",  "do",  "for", "in",    "step", "if",      "then",
                                "else", "elseif", "end", "var", "const", "call", "onevent", "ontimer",
                                "when", "and",    "or",  "not", "abs",   "sub",  "callsub", "return"})
        keywordTexts.append(QString::fromLatin1(keyword));
    // The set's views point into the strings of keywordTexts, so the list is complete before any
    // view is taken and must outlive the set.
    for (const QString& keyword : qAsConst(keywordTexts))
        keywords.insert(keyword);
    numberFormat = foreground(Qt::darkBlue);

    const QTextCharFormat commentFormat = foreground(Qt::darkGreen);
    // A "#" not followed by "*" colours to the line's end; the second rule is the same anchored at
    // column 0, and the third is a block comment opened and closed on one line.
    commentRules.push_back({QRegExp(QStringLiteral("(?!\\*)#(?!\\*).*")), commentFormat});
    commentRules.push_back({QRegExp(QStringLiteral("^#(?!\\*).*")), commentFormat});
    commentRules.push_back({QRegExp(QStringLiteral("#\\*.*\\*#")), commentFormat});

    QTextCharFormat noteFormat = foreground(Qt::black);
    noteFormat.setBackground(QColor(255, 192, 192));
    commentRules.push_back({QRegExp(QStringLiteral("#.*(\\bTODO\\b|\\bFIXME\\b).*")), noteFormat});

    // Opens a multi-line comment only where no "*#" follows on the same line, leaving one-line
    // block comments to the rule above; the end pattern is greedy and reaches the last "*#" on the
    // line.
    blockCommentStart = QRegExp(QStringLiteral("#\\*(?!.*\\*#)"));
    blockCommentEnd = QRegExp(QStringLiteral(".*\\*#"));
    blockCommentFormat = commentFormat;
}

void KeshHighlighter::highlightBlock(const QString& text)
{
    // A line without user data, or with another kind, has no marks; hasMark then stays false,
    // which also guards the data access for errorPos below.
    const KeshEditorUserData* data = dynamic_cast<KeshEditorUserData*>(currentBlockUserData());
    const auto hasMark = [data](const char* mark) {
        return data && data->marks.contains(QLatin1String(mark));
    };

    // Later marks win: an execution error over an active line over a breakpoint over a pending
    // one; the two execution marks count only while the editor shows them.
    QColor tint(Qt::white);
    if (hasMark("breakpointPending"))
        tint = pendingBreakpointTint;
    if (hasMark("breakpoint"))
        tint = breakpointTint;
    if (editor && editor->executionMarksVisible) {
        if (hasMark("active"))
            tint = activeTint;
        if (hasMark("executionError"))
            tint = executionErrorTint;
    }
    const bool tinted = tint != QColor(Qt::white);
    // The tint is copied into each later format too, since setFormat replaces the whole format
    // over its range.
    if (tinted) {
        QTextCharFormat lineFormat;
        lineFormat.setBackground(tint);
        setFormat(0, text.length(), lineFormat);
    }

    // Keywords: whole words (as a pattern's word boundaries delimit them),
    // so no two overlap.
    for (int i = 0; i < text.size();) {
        if (!isWordCharacter(text.at(i))) {
            ++i;
            continue;
        }
        const int start = i;
        while (i < text.size() && isWordCharacter(text.at(i)))
            ++i;
        // Looks up a view of the run, so no string is built per word.
        if (keywords.contains(QStringView(text).mid(start, i - start))) {
            QTextCharFormat format = keywordFormat;
            if (tinted)
                format.setBackground(tint);
            setFormat(start, i - start, format);
        }
    }
    // Numbers.
    for (int i = 0; i < text.size(); ++i) {
        const int length = numberLengthAt(text, i);
        if (length == 0)
            continue;
        QTextCharFormat format = numberFormat;
        if (tinted)
            format.setBackground(tint);
        setFormat(i, length, format);
        // Skips the rest of the number so that, for example, the digits of a hexadecimal number
        // are not read again as numbers of their own.
        i += length - 1;
    }
    // A plain search for the "#" that every comment holds is much cheaper
    // than the patterns.
    if (text.contains(QLatin1Char('#'))) {
        for (HighlightRule& rule : commentRules) {
            int index = rule.pattern.indexIn(text);
            while (index >= 0) {
                const int length = rule.pattern.matchedLength();
                QTextCharFormat format = rule.format;
                if (tinted)
                    format.setBackground(tint);
                setFormat(index, length, format);
                // An empty match would find itself again forever.
                index = rule.pattern.indexIn(text, index + qMax(length, 1));
            }
        }
    }

    // Only a pending breakpoint's tint is given to multi-line comment text; over those ranges the
    // other marks' tints are replaced by the comment format.
    QTextCharFormat commentFormat = blockCommentFormat;
    if (hasMark("breakpointPending"))
        commentFormat.setBackground(pendingBreakpointTint);
    // Reset first so a line that no longer opens a comment reports outside; when a line's state
    // changes the highlighter goes on to the line after it.
    setCurrentBlockState(OutsideComment);
    if (previousBlockState() == InsideComment) {
        QRegExp& end = blockCommentEnd;
        // No "*#" on the line: the whole line is comment, and the comment stays open for the next
        // line.
        if (end.indexIn(text) < 0) {
            setFormat(0, text.length(), commentFormat);
            setCurrentBlockState(InsideComment);
        } else {
            setFormat(0, end.matchedLength(), commentFormat);
        }
    } else {
        // The plain search spares the pattern on most lines.
        const int index = text.contains(QLatin1String("#*")) ? blockCommentStart.indexIn(text) : -1;
        if (index >= 0) {
            setFormat(index, text.length() - index, commentFormat);
            setCurrentBlockState(InsideComment);
        }
    }

    if (hasMark("errorPos")) {
        const int position = data->marks.value(QStringLiteral("errorPos")).toInt();
        // Positions beyond the line's text are ignored.
        if (position >= 0 && position < text.length()) {
            // Covers the run of letters, digits, dots and underscores at the position: for "x =
            // foo.bar + 1" and position 4 it marks "foo.bar", 7 characters; a position on other
            // punctuation still marks that one character.
            int length = 0;
            while (position + length < text.length()) {
                const QChar c = text.at(position + length);
                if (!c.isLetter() && !c.isDigit() && c != QLatin1Char('.') && c != QLatin1Char('_'))
                    break;
                ++length;
            }
            // The colour overload sets only a red foreground and replaces what earlier passes set
            // over this range.
            setFormat(position, qMax(length, 1), QColor(Qt::red));
        }
    }
}

} // namespace Velkor
