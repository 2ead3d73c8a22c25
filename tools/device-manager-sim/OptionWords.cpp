/*
 * Splits a line into shell-style words with a small state machine. Outside quotes, blanks end a
 * word, and a quote or backslash starts or continues one. Inside quotes, characters accumulate
 * until the matching quote.
 */
#include "OptionWords.h"

namespace tovra::sim {

bool splitOptionWords(const QString& text, QStringList* words, QString* error)
{
    enum class Quote
    {
        None,
        Single,
        Double
    };
    Quote quote = Quote::None;
    QString word;
    bool inWord = false;
    // On failure, words keeps whatever was split before the error.
    words->clear();
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (quote) {
        case Quote::Single:
            if (c == QLatin1Char('\''))
                quote = Quote::None;
            else
                word += c;
            continue;
        case Quote::Double:
            if (c == QLatin1Char('"')) {
                quote = Quote::None;
            } else if (c == QLatin1Char('\\') && i + 1 < text.size() &&
                       QStringLiteral("\"\\$`").contains(text.at(i + 1))) {
                // Only ", \, $ and ` lose their backslash here; in "a\nb" the backslash falls to
                // the else branch and is kept.
                word += text.at(++i);
            } else {
                word += c;
            }
            continue;
        case Quote::None:
            break;
        }
        // Only space, tab and newline separate words; a carriage return stays inside one.
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) {
            if (inWord)
                words->append(word);
            word.clear();
            inWord = false;
            continue;
        }
        // This is set even for a quote, so '' or "" still yields an empty word.
        inWord = true;
        if (c == QLatin1Char('\'')) {
            quote = Quote::Single;
        } else if (c == QLatin1Char('"')) {
            quote = Quote::Double;
        } else if (c == QLatin1Char('\\')) {
            // Inside double quotes a trailing backslash is simply kept, and the unclosed quote is
            // reported instead.
            if (i + 1 == text.size()) {
                *error = QStringLiteral("a backslash ends the text");
                return false;
            }
            word += text.at(++i);
        } else {
            word += c;
        }
    }
    if (quote != Quote::None) {
        *error = QStringLiteral("a quote is not closed");
        return false;
    }
    if (inWord)
        words->append(word);
    return true;
}

} // namespace tovra::sim
