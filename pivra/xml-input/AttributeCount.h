#pragma once

#include <QString>

namespace Velkor::RovixPivra {

// Counts the attributes of start tags without reading them. The XML readers
// check every attribute of an element against all the others before they
// report the element, so one element with hundreds of thousands of them
// holds a reader for minutes; this pass finds such an element first, in one
// pass over the text.
class AttributeCount
{
public:
    // The offset in `text` of the "<" of the first start tag that has more
    // than `limit` attributes, or -1 when there is none. Exact for text that
    // is well-formed up to that tag: comments, CDATA sections, processing
    // instructions, the document type with its internal subset and quoted
    // values are passed over, as a reader passes over them.
    static int firstElementOver(const QString& text, int limit);
};

} // namespace Velkor::RovixPivra
