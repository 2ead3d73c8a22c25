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

    std::vector<HighlightRule> rules;
    // For each rule, a word that every match of it contains (empty: none
    // known); a line without that word is not searched with the rule.
    std::vector<QString> requiredWords;
    // The keyword rules come first; they are applied by looking each word of
    // a line up among the keywords rather than by their patterns.
    size_t keywordRules = 0;
    QStringList keywordTexts;
    // Views of keywordTexts, which never changes after construction.
    QSet<QStringView> keywords;
    QRegExp blockCommentStart;
    QRegExp blockCommentEnd;
    QTextCharFormat blockCommentFormat;
    KeshEditor* editor;
};

} // namespace Velkor
