#pragma once

class QDomDocument;
class QTextStream;

namespace Velkor::DomWriter {

// Writes `document` as QDomDocument::save with an indentation of 0 does,
// except that the attributes of each element come in one fixed order (by
// name, a trailing number counted as a number: "value2" before "value10").
// Qt's DOM keeps attributes in a hash whose order changes from one run to
// the next; files written through this give the same bytes for the same
// document. Text and attribute values are escaped in time linear in their
// length (DomTextEscaper), where Qt's writer takes the square of the number
// of characters it escapes.
void save(QTextStream& stream, const QDomDocument& document);

} // namespace Velkor::DomWriter
