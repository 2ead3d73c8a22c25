/*
 * Builds XML byte strings that are well-formed but costly to parse: deep element nesting, repeated
 * entity use, long attribute-declaration lists, deeply nested content-model groups, tags crowded
 * with attributes, and large text. The generators bounded by size share `filled`, which appends
 * numbered items between a head and a tail until the next item would exceed the byte budget.
 */
#include "HostileXml.h"

#include <functional>

namespace HostileXml {

namespace {

// `head`, then the items numbered from 0 that fit, then `tail`: at most
// `bytes` bytes in all.
QByteArray filled(qint64 bytes, QByteArray head, const QByteArray& tail,
                  const std::function<QByteArray(int)>& item)
{
    head.reserve(int(bytes));
    for (int i = 0;; ++i) {
        const QByteArray next = item(i);
        // Items are added in order from 0 and the loop stops at the first one that does not fit.
        // For example, with a budget of 100, a head of 40 and a tail of 30, items are appended
        // while the total stays at 100 or below.
        if (head.size() + next.size() + tail.size() > bytes)
            break;
        head += next;
    }
    return head + tail;
}

} // namespace

QByteArray deeplyNested(int depth)
{
    QByteArray xml = "<!DOCTYPE kesh-source>\n<network>\n";
    // Each level adds "<a>\n" and "</a>", eight bytes.
    xml.reserve(xml.size() + 8 * depth);
    // The root counts as depth 1, so depth 3 yields the network root and two `a` elements.
    for (int i = 1; i < depth; ++i)
        xml += "<a>\n";
    for (int i = 1; i < depth; ++i)
        xml += "</a>";
    xml += "\n</network>\n";
    return xml;
}

QByteArray entityExpansion(int length, int uses)
{
    QByteArray xml =
        "<!DOCTYPE kesh-source [\n<!ENTITY big \"" + QByteArray(length, 'x') + "\">\n]>\n<network><node>";
    // Each reference expands to `length` characters, so 50000 and 20000 give 10^9 characters from
    // a short file.
    for (int i = 0; i < uses; ++i)
        xml += "&big;";
    xml += "</node></network>\n";
    return xml;
}

QByteArray attributeDeclarations(qint64 bytes)
{
    return filled(bytes, "<!DOCTYPE kesh-source [\n<!ATTLIST block",
                  ">\n]>\n<network><node><toolsPlugins><RovixVisualProgramming><pivraroot "
                  "xml-format-version=\"1\"><program><set><block type=\"event\" name=\"clap\"/>"
                  "</set></program></pivraroot></RovixVisualProgramming></toolsPlugins></node>"
                  "</network>\n",
                  [](int i) -> QByteArray { return " d" + QByteArray::number(i) + " CDATA \"v\""; });
}

QByteArray deepContentModel(int depth)
{
    // A depth of 2 gives "((node))".
    return "<!DOCTYPE kesh-source [\n<!ELEMENT network " + QByteArray(depth, '(') + "node" +
           QByteArray(depth, ')') + ">\n]>\n<network/>\n";
}

QByteArray crowdedCard(qint64 bytes)
{
    return filled(bytes,
                  "<!DOCTYPE tool-plugin-data>\n<pivraroot xml-format-version=\"1\"><program><set>\n"
                  "<block type=\"event\" name=\"clap\"",
                  "/></set></program></pivraroot>\n",
                  [](int i) -> QByteArray { return " a" + QByteArray::number(i) + "=\"\""; });
}

QByteArray largeScript(qint64 bytes)
{
    QByteArray xml = "<!DOCTYPE kesh-source>\n<network><node>";
    // The text alone is `bytes` long, so the head and tail make the file longer than that.
    xml += QByteArray(int(bytes), 'c');
    xml += "</node></network>\n";
    return xml;
}

} // namespace HostileXml
