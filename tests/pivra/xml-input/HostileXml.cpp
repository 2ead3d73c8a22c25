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

QByteArray largeScript(qint64 bytes)
{
    QByteArray xml = "<!DOCTYPE kesh-source>\n<network><node>";
    xml += QByteArray(int(bytes), 'c');
    xml += "</node></network>\n";
    return xml;
}

} // namespace HostileXml
