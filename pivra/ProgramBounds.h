#pragma once

#include "XmlInput.h"

#include <QCoreApplication>
#include <QDomElement>
#include <QString>

namespace Velkor::RovixPivra {

// What a visual program read from outside may hold: each row no more cards
// than a row takes (one event card, one state filter, six action cards,
// which a hand-edited file may give the same kind), and a bounded number of
// rows, so that every program accepted opens in time and memory in
// proportion to its size.
class ProgramBounds
{
    Q_DECLARE_TR_FUNCTIONS(Velkor::RovixPivra::ProgramBounds)

public:
    // Rows of a program, the empty last row included; the largest file
    // read follows from it.
    static constexpr int maxRows = XmlInput::kMaxProgramRows;

    // Empty when the "program" element (null for none) is within bounds;
    // otherwise why it is refused, for the user.
    static QString check(const QDomElement& program);

private:
    // The same for the "set" element of line `number` (from 1).
    static QString checkRow(const QDomElement& row, int number);
};

} // namespace Velkor::RovixPivra
