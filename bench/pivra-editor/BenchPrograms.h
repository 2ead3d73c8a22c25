#pragma once

#include <QDomDocument>
#include <QString>

namespace Velkor::RovixPivra::Bench {

// A full row: a proximity event and a state filter whose values differ from
// every other row's (up to 177147 rows), and six actions, among them the
// motors and two colour cards with their five sliders.
QString fullRow(int i);

// A visual program document, in advanced mode, of `rows` full rows; the
// document's text with fullDocumentText.
QString fullDocumentText(int rows);
QDomDocument fullProgram(int rows);

// The program that the edits start from, in advanced mode, of 10 to 4096
// rows: each row a proximity event that no other row has, a top-colour card
// and a motors card. The first sensor of row 0's event is in the state that
// comes before that of row `twinRow`: one click on it makes the two events
// equal and the program fail to compile; the next click makes it compile
// again (no other row has that sensor in state 1).
constexpr int twinRow = 9;
QString proximityDocumentText(int rows);

// The program whose code is the longest a row can give, in advanced mode:
// each row a proximity event testing every sensor between its thresholds
// (two comparisons, with ">=" and "<=", each; the thresholds differ from
// every other row's), and six sound cards of six notes.
QString soundDocumentText(int rows);

} // namespace Velkor::RovixPivra::Bench
