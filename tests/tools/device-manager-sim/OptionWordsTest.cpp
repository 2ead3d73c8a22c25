/*
 * Checks splitOptionWords, which splits text into words as a shell would but expands nothing.
 */
#include "OptionWords.h"

#include <gtest/gtest.h>

using tovra::sim::splitOptionWords;

namespace {

TEST(OptionWords, SplitsAsAShellWouldWithoutExpanding)
{
    struct Case
    {
        const char* text;
        QStringList words;
    };
    // Single quotes keep their text literally. Inside double quotes a backslash escapes only a
    // double quote or a backslash, so backslash-n stays two characters; outside quotes it escapes
    // the next character. Adjacent pieces join into one word, and '' gives an empty word.
    const Case cases[] = {
        {"", {}},
        {"  \t\n ", {}},
        {"--port 0  --no-zeroconf", {"--port", "0", "--no-zeroconf"}},
        {"--robot 'ID,name=Blue robot'", {"--robot", "ID,name=Blue robot"}},
        {"--robot \"ID,name=Say \\\"hi\\\" \\\\ \\n\"", {"--robot", "ID,name=Say \"hi\" \\ \\n"}},
        {"--robot ID,name=Blue\\ robot", {"--robot", "ID,name=Blue robot"}},
        {"a'b'\"c\"d ''", {"abcd", ""}},
        {"'it''s' \"$HOME\" ~ * `ls` ;rm", {"its", "$HOME", "~", "*", "`ls`", ";rm"}},
    };
    for (const Case& c : cases) {
        QStringList words;
        QString error;
        ASSERT_TRUE(splitOptionWords(c.text, &words, &error)) << c.text;
        EXPECT_EQ(words, c.words) << c.text;
    }
}

TEST(OptionWords, UnfinishedQuotesAndEscapesAreRefused)
{
    // An unclosed quote, a quote left open because its closing quote is escaped, and a trailing
    // backslash are all refused with a reason.
    for (const char* text : {"'open", "\"open", "--robot \"a\\\"", "trailing\\"}) {
        QStringList words;
        QString error;
        EXPECT_FALSE(splitOptionWords(text, &words, &error)) << text;
        EXPECT_FALSE(error.isEmpty()) << text;
    }
}

} // namespace
