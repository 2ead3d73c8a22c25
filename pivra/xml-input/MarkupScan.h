#pragma once

#include <QString>

namespace Velkor::RovixPivra {

// One plain pass over the text, before any XML reader runs, that finds the
// markup which costs the readers far more than its size:
// - an element with hundreds of thousands of attributes: the readers check
//   every attribute of an element against all the others;
// - an entity declaration: expanding entities lets a small file stand for
//   gigabytes, and the stream reader expands parameter entities while it
//   reads the document type, before it reports it;
// - an attribute-list declaration: the stream reader compares every
//   declared attribute with all the others, so one long declaration holds it
//   for minutes, and the defaults it declares would pass the attribute
//   bound unseen;
// - an element declaration whose content model nests groups deeper than
//   elements may nest: the DOM parser recurses once per group.
// Our documents carry none of these declarations. Comments, instructions,
// notations, flat element declarations and the rest cost the readers no
// more than their size and are left to them.
class MarkupScan
{
public:
    enum class Finding
    {
        Nothing,
        CrowdedElement,
        EntityDeclaration,
        AttributeListDeclaration,
        DeepContentModel
    };
    struct Result
    {
        Finding finding = Finding::Nothing;
        // The offset in the text of the markup's "<"; -1 with Nothing.
        int offset = -1;
    };

    // The first start tag in `text` with more than `maxAttributes`
    // attributes, entity or attribute-list declaration, or element
    // declaration whose groups nest deeper than `maxDepth`. Exact for text
    // that is well-formed up to there: comments, CDATA sections, processing
    // instructions, literals and quoted values are passed over as a reader
    // passes over them, and declarations are found wherever a reader would
    // read one (in the internal subset of the document type, and in a
    // document type misplaced after the root element, which the stream
    // reader reads whole before it refuses it).
    static Result firstBeyond(const QString& text, int maxAttributes, int maxDepth);
};

} // namespace Velkor::RovixPivra
