#include "HostileXml.h"

namespace HostileXml {

QByteArray deeplyNested(int depth)
{
    QByteArray xml = "<!DOCTYPE kesh-source>\n<network>\n";
    xml.reserve(xml.size() + 8 * depth);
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
    for (int i = 0; i < uses; ++i)
        xml += "&big;";
    xml += "</node></network>\n";
    return xml;
}

QByteArray attributeDeclarations(qint64 bytes)
{
    QByteArray xml = "<!DOCTYPE kesh-source [\n<!ATTLIST block";
    const QByteArray tail = ">\n]>\n<network><node><toolsPlugins><RovixVisualProgramming><pivraroot "
                            "xml-format-version=\"1\"><program><set><block type=\"event\" name=\"clap\"/>"
                            "</set></program></pivraroot></RovixVisualProgramming></toolsPlugins></node>"
                            "</network>\n";
    xml.reserve(int(bytes));
    for (int i = 0;; ++i) {
        const QByteArray definition = " d" + QByteArray::number(i) + " CDATA \"v\"";
        if (xml.size() + definition.size() + tail.size() > bytes)
            break;
        xml += definition;
    }
    return xml + tail;
}

QByteArray deepContentModel(int depth)
{
    return "<!DOCTYPE kesh-source [\n<!ELEMENT network " + QByteArray(depth, '(') + "node" +
           QByteArray(depth, ')') + ">\n]>\n<network/>\n";
}

QByteArray crowdedCard(qint64 bytes)
{
    QByteArray xml = "<!DOCTYPE tool-plugin-data>\n<pivraroot xml-format-version=\"1\"><program><set>\n"
                     "<block type=\"event\" name=\"clap\"";
    const QByteArray tail = "/></set></program></pivraroot>\n";
    xml.reserve(int(bytes));
    for (int i = 0;; ++i) {
        const QByteArray attribute = " a" + QByteArray::number(i) + "=\"\"";
        if (xml.size() + attribute.size() + tail.size() > bytes)
            break;
        xml += attribute;
    }
    return xml + tail;
}

QByteArray largeScript(qint64 bytes)
{
    QByteArray xml = "<!DOCTYPE kesh-source>\n<network><node>";
    xml += QByteArray(int(bytes), 'c');
    xml += "</node></network>\n";
    return xml;
}

} // namespace HostileXml
