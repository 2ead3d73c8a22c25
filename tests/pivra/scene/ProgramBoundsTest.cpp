// What a program read from outside may hold, at the limits.
#include "ProgramBounds.h"
#include "../ProgramText.h"

#include <QDomDocument>

#include <gtest/gtest.h>

namespace Velkor::RovixPivra::Test {
namespace {

QString problem(const QString& programText)
{
    QDomDocument document;
    EXPECT_TRUE(document.setContent(programText));
    return ProgramBounds::check(document.documentElement());
}

QStringList repeated(const QString& text, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(text);
    return list;
}

QString emptyRows(int count)
{
    return program(false, repeated(QStringLiteral("<set/>"), count));
}

TEST(ProgramBounds, RowsUpToTheLimit)
{
    EXPECT_EQ(problem(emptyRows(ProgramBounds::maxRows)).toStdString(), "");
    EXPECT_EQ(problem(emptyRows(ProgramBounds::maxRows + 1)).toStdString(),
              "This program cannot be opened: it has more than 4000 lines, more than a program can hold.");
    EXPECT_TRUE(ProgramBounds::check(QDomElement()).isEmpty());
}

TEST(ProgramBounds, CardsOfARowUpToWhatARowTakes)
{
    struct Case
    {
        const char* name;
        QStringList cards;
        bool accepted;
    };
    QStringList full{event("clap"), stateFilter({1})};
    for (const char* name : {"move", "colortop", "colorbottom", "sound", "timer", "setstate"})
        full.append(action(name));
    const Case cases[] = {
        {"event, state card and six actions", full, true},
        {"six actions of one kind", repeated(action("move"), 6), true},
        {"unknown types are the row reader's to judge", repeated(card("other", "move"), 9), true},
        {"seven actions", full + QStringList{action("move")}, false},
        {"two events", {event("clap"), event("button")}, false},
        {"two state cards", {stateFilter({1}), stateFilter({2})}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = problem(program(true, {set({event("button")}), set(c.cards)}));
        if (c.accepted)
            EXPECT_EQ(text.toStdString(), "");
        else
            EXPECT_EQ(text.toStdString(),
                      "This program cannot be opened: line 2 holds more cards than a line can "
                      "take (one event card, one state card and at most 6 action cards).");
    }
}

} // namespace
} // namespace Velkor::RovixPivra::Test
