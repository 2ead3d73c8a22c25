// What a program read from outside may hold, at the limits.
#include "ProgramBounds.h"
#include "../ProgramText.h"
#include "EventActionsSet.h"
#include "LoadWarning.h"
#include "Style.h"

#include <QDomDocument>

#include <gtest/gtest.h>

namespace Velkor::RovixPivra::Test {
namespace {

// Runs the bounds check on the root element of program text; the EXPECT flags fixture text that
// does not parse.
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

// A program of count empty rows, enough to probe the row limit without any cards.
QString emptyRows(int count)
{
    return program(false, repeated(QStringLiteral("<set/>"), count));
}

TEST(ProgramBounds, RowsUpToTheLimit)
{
    // Exactly maxRows rows pass with an empty message and one more is refused; a null element also
    // gives an empty message.
    EXPECT_EQ(problem(emptyRows(ProgramBounds::maxRows)).toStdString(), "");
    EXPECT_EQ(problem(emptyRows(ProgramBounds::maxRows + 1)).toStdString(),
              "This program cannot be opened: it has more than 4000 lines, more than a program can hold.");
    EXPECT_TRUE(ProgramBounds::check(QDomElement()).isEmpty());
}

// Cards are counted as the row's reader files them: by the kind their name
// makes, whatever their type says, up to the element at which it stops.
TEST(ProgramBounds, CardsOfARowUpToWhatARowTakes)
{
    struct Case
    {
        const char* name;
        QStringList cards;
        bool accepted;
    };
    // full is the largest row accepted: event, state card and the six action kinds, eight cards;
    // sixActions drops the first two.
    QStringList full{event("clap"), stateFilter({1})};
    for (const char* name : {"move", "colortop", "colorbottom", "sound", "timer", "setstate"})
        full.append(action(name));
    const QStringList sixActions = full.mid(2);
    // Refused cases exceed a slot once cards are filed by name: an action typed as state or event
    // is a seventh action, and a second event or state card is one too many, whatever its type
    // attribute says.
    const Case cases[] = {
        {"event, state card and six actions", full, true},
        {"six actions of one kind", repeated(action("move"), 6), true},
        {"unknown types are the row reader's to judge", repeated(card("other", "move"), 9), true},
        {"nothing after an unknown card is read", full + QStringList{action("nothing"), action("move")},
         true},
        {"nothing after an unknown type is read", full + QStringList{card("other", "move"), action("move")},
         true},
        {"seven actions", full + QStringList{action("move")}, false},
        {"an action typed as a state card", QStringList{card("state", "move")} + sixActions, false},
        {"an action typed as an event", QStringList{event("clap"), card("event", "move")} + sixActions,
         false},
        {"two events, one typed as an action", {event("clap"), card("action", "button")}, false},
        {"two state cards, one typed as an action", {stateFilter({1}), card("action", "statefilter")}, false},
        {"two events", {event("clap"), event("button")}, false},
        {"two state cards", {stateFilter({1}), stateFilter({2})}, false},
    };
    QStringList warnings;
    // Warnings from deserializing the accepted rows are collected rather than shown, and the
    // previous handler is put back after the loop.
    const LoadWarning::Handler previous =
        LoadWarning::setHandler([&](const QString&, const QString& text) { warnings.append(text); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = problem(program(true, {set({event("button")}), set(c.cards)}));
        if (c.accepted) {
            EXPECT_EQ(text.toStdString(), "");
            // What the bounds accept, the reader builds within a row's slots.
            QDomDocument document;
            ASSERT_TRUE(document.setContent(set(c.cards)));
            EventActionsSet row(0, true);
            row.deserialize(document.documentElement(), &warnings);
            EXPECT_LE(row.actionBlocksCount(), Style::eventActionsSetActionLimit);
        } else {
            EXPECT_EQ(text.toStdString(),
                      "This program cannot be opened: line 2 holds more cards than a line can "
                      "take (one event card, one state card and at most 6 action cards).");
        }
    }
    LoadWarning::setHandler(previous);
}

} // namespace
} // namespace Velkor::RovixPivra::Test
