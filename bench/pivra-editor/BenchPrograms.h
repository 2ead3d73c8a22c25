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

} // namespace Velkor::RovixPivra::Bench
