#pragma once

#include <QRegExp>
#include <QSet>
#include <QStringList>
#include <QStringView>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include <vector>

namespace Velkor {

class KeshEditor;

// Colours the event scripting language: keywords, numbers, comments, TODO and
// FIXME notes, multi-line comments, and whole lines that carry marks. The
// view itself greys its text out while it is disabled, over these colours.
class KeshHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    KeshHighlighter(KeshEditor* editor, QTextDocument* parent);

protected:
    void highlightBlock(const QString& text) override;

private:
    struct HighlightRule
    {
        QRegExp pattern;
        QTextCharFormat format;
    };

    // Keywords and numbers are found by reading the words and numbers of a
    // line, which is much cheaper than searching it with a pattern per
    // keyword; the other rules are patterns, all of them about comments.
    QTextCharFormat keywordFormat;
    QTextCharFormat numberFormat;
    QStringList keywordTexts;
    // Views of keywordTexts, which never changes after construction.
    QSet<QStringView> keywords;
    // The comment and note rules; each match of them holds a "#".
    std::vector<HighlightRule> commentRules;
    QRegExp blockCommentStart;
    QRegExp blockCommentEnd;
    QTextCharFormat blockCommentFormat;
    KeshEditor* editor;
};

} // namespace Velkor
