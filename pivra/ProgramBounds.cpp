/*
 * Walks the "set" rows of a program element and the "block" cards inside each one. It returns the
 * first broken limit as a translated message for the user, or an empty string if none is broken.
 * The walk stops at the first offending row or card, so nothing past the bounds is looked at.
 */
#include "ProgramBounds.h"

#include "Block.h"
#include "Style.h"

namespace Velkor::RovixPivra {

QString ProgramBounds::check(const QDomElement& program)
{
    int rows = 0;
    for (QDomElement row = program.firstChildElement(QStringLiteral("set")); !row.isNull();
         row = row.nextSiblingElement(QStringLiteral("set"))) {
        // The count rises before the test, so exactly maxRows rows pass and the next one is
        // refused. A null program has no children and passes.
        if (++rows > maxRows)
            return tr("This program cannot be opened: it has more than %1 lines, more than a program can "
                      "hold.")
                .arg(maxRows);
        const QString problem = checkRow(row, rows);
        if (!problem.isEmpty())
            return problem;
    }
    return {};
}

// Counts the cards as the row's reader files them, up to the element at
// which it stops reading; the reader judges the cards themselves.
QString ProgramBounds::checkRow(const QDomElement& row, int number)
{
    int events = 0;
    int states = 0;
    int actions = 0;
    for (QDomElement card = row.firstChildElement(QStringLiteral("block")); !card.isNull();
         card = card.nextSiblingElement(QStringLiteral("block"))) {
        const QString slot = Block::rowSlotOf(card);
        // A card without a slot ends the count for this row without refusing it.
        if (slot.isEmpty())
            break;
        if (slot == QLatin1String("event"))
            ++events;
        else if (slot == QLatin1String("state"))
            ++states;
        else
            ++actions;
        if (events > 1 || states > 1 || actions > Style::eventActionsSetActionLimit)
            return tr("This program cannot be opened: line %1 holds more cards than a line can take "
                      "(one event card, one state card and at most %2 action cards).")
                .arg(number)
                .arg(Style::eventActionsSetActionLimit);
    }
    return {};
}

} // namespace Velkor::RovixPivra
