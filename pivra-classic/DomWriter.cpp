/*
 * Writes a DOM document to a text stream node by node: save puts the document type after any XML
 * declaration, and saveNode writes elements itself with their attributes sorted by
 * attributeBefore, handing text to one shared DomTextEscaper whose cache then serves the whole
 * document. Other node kinds, and attributes with a namespace, are written by Qt. Line breaks
 * follow element boundaries except next to a text node.
 */
#include "DomWriter.h"

#include "DomTextEscaper.h"

#include <QDomDocument>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace Velkor::DomWriter {

namespace {

// A name split into the text before its trailing digits and their value.
struct NameKey
{
    // Views into the name given to keyOf, valid only while that string lives.
    QStringRef stem;
    int digits = 0;
    QStringRef number;
};

NameKey keyOf(const QString& name)
{
    int start = name.size();
    while (start > 0 && name.at(start - 1).isDigit())
        --start;
    // Leading zeros do not change a number's value.
    int significant = start;
    // Stops one short of the end so an all-zero number keeps one digit: "a00" gives number "0"
    // with 1 digit; "value010" gives stem "value", 2 digits, number "10".
    while (significant < name.size() - 1 && name.at(significant) == QLatin1Char('0'))
        ++significant;
    return {name.leftRef(start), name.size() - significant, name.midRef(significant)};
}

bool attributeBefore(const QDomAttr& a, const QDomAttr& b)
{
    // Held as locals so the string references in both keys stay valid through the comparison.
    const QString nameA = a.name();
    const QString nameB = b.name();
    const NameKey keyA = keyOf(nameA);
    const NameKey keyB = keyOf(nameB);
    if (const int stem = keyA.stem.compare(keyB.stem))
        return stem < 0;
    // Fewer significant digits means a smaller number, so "value2" (1 digit) precedes "value10"
    // (2); at equal lengths a text comparison of digits is numeric order.
    if (keyA.digits != keyB.digits)
        return keyA.digits < keyB.digits;
    if (const int number = keyA.number.compare(keyB.number))
        return number < 0;
    // Names equal in value but not in leading zeros, such as "a1" and "a01", fall back to plain
    // text order so the sort stays total.
    return nameA < nameB;
}

void saveAttribute(QTextStream& stream, const QDomAttr& attribute, DomTextEscaper& escaper)
{
    // Qt adds a namespace declaration beside a name with a prefix.
    if (!attribute.namespaceURI().isNull()) {
        attribute.save(stream, 0);
        return;
    }
    stream << attribute.name() << "=\""
           << escaper.escaped(attribute.value(), DomTextEscaper::Kind::AttributeValue) << '"';
}

void saveNode(QTextStream& stream, const QDomNode& node, DomTextEscaper& escaper)
{
    if (node.nodeType() == QDomNode::TextNode) {
        stream << escaper.escaped(node.nodeValue(), node.parentNode().isElement()
                                                        ? DomTextEscaper::Kind::TextInElement
                                                        : DomTextEscaper::Kind::Text);
        return;
    }
    if (!node.isElement()) {
        // Comments, CDATA sections and the like carry no attributes and
        // escape nothing character by character: Qt writes them.
        node.save(stream, 0);
        return;
    }
    const QDomElement element = node.toElement();
    const QDomNamedNodeMap map = element.attributes();
    std::vector<QDomAttr> attributes;
    attributes.reserve(std::size_t(map.size()));
    for (int i = 0; i < map.size(); ++i)
        attributes.push_back(map.item(i).toAttr());
    std::sort(attributes.begin(), attributes.end(), attributeBefore);

    stream << '<' << element.nodeName();
    for (const QDomAttr& attribute : attributes) {
        stream << ' ';
        saveAttribute(stream, attribute, escaper);
    }
    if (element.hasChildNodes()) {
        stream << '>';
        // No line break before a first child that is text, so no whitespace is added to the start
        // of that text.
        if (!element.firstChild().isText())
            stream << '\n';
        for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling())
            saveNode(stream, child, escaper);
        stream << "</" << element.nodeName() << '>';
    } else {
        stream << "/>";
    }
    if (!element.nextSibling().isText())
        stream << '\n';
}

bool isXmlDeclaration(const QDomNode& node)
{
    return node.isProcessingInstruction() && node.nodeName() == QLatin1String("xml");
}

} // namespace

void save(QTextStream& stream, const QDomDocument& document)
{
    DomTextEscaper escaper(stream.codec());
    // A document with no children writes no document type, as the loop never runs.
    bool doctypeWritten = false;
    for (QDomNode child = document.firstChild(); !child.isNull(); child = child.nextSibling()) {
        // The document type follows the XML declaration, if any.
        if (!doctypeWritten && !isXmlDeclaration(child)) {
            document.doctype().save(stream, 0);
            doctypeWritten = true;
        }
        saveNode(stream, child, escaper);
    }
}

} // namespace Velkor::DomWriter
