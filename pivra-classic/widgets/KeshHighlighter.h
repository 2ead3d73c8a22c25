#pragma once

#include <QRegExp>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include <vector>

namespace Velkor {

class KeshEditor;

// Colours the event scripting language: keywords, numbers, comments, TODO and
// FIXME notes, multi-line comments, and whole lines that carry marks.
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
    QRegExp blockCommentStart;
    QRegExp blockCommentEnd;
    QTextCharFormat blockCommentFormat;
    KeshEditor* editor;
};

} // namespace Velkor
