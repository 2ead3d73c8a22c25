// XML from outside: documents that would exhaust the DOM parser's stack or
// memory are refused before it runs, with where and why; every shape of
// well-formed document our programs read is still accepted.
#include "XmlInput.h"
#include "HostileXml.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using Velkor::RovixPivra::XmlInput;
using Outcome = XmlInput::Outcome;

namespace {

std::string describe(const Outcome& o)
{
    return std::to_string(int(o.kind)) + " " + o.message.toStdString() + " at " + std::to_string(o.line) +
           ":" + std::to_string(o.column);
}

TEST(XmlInput, NestingDeeperThanTheLimitIsRefusedWhereItStarts)
{
    for (int depth : {XmlInput::kMaxDepth + 1, 100000}) {
        SCOPED_TRACE(depth);
        QDomDocument document;
        const Outcome outcome = XmlInput::parseUtf8(HostileXml::deeplyNested(depth), &document);
        EXPECT_EQ(outcome.kind, Outcome::Malformed) << describe(outcome);
        EXPECT_EQ(outcome.line, XmlInput::kMaxDepth + 2) << describe(outcome);
        EXPECT_TRUE(outcome.message.contains(QString::number(XmlInput::kMaxDepth))) << describe(outcome);
        EXPECT_TRUE(document.isNull());
    }
}

TEST(XmlInput, EntityDefinitionsAreRefused)
{
    const QByteArray parameterEntity =
        "<!DOCTYPE kesh-source [\n<!ENTITY % p \"<!ENTITY q 'x'>\">\n]>\n<network/>";
    for (const QByteArray& xml :
         {HostileXml::entityExpansion(50000, 20000), HostileXml::entityExpansion(3, 1), parameterEntity}) {
        QDomDocument document;
        const Outcome outcome = XmlInput::parse(xml, &document);
        EXPECT_EQ(outcome.kind, Outcome::Malformed) << describe(outcome);
        EXPECT_TRUE(outcome.message.contains("entity")) << describe(outcome);
        EXPECT_GT(outcome.line, 0);
        EXPECT_TRUE(document.isNull());
    }
}

QByteArray attributes(int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += " a" + QByteArray::number(i) + "=''";
    return text;
}

// The readers check each attribute against all the others of its element:
// an element with more than a card ever has is refused before they run.
TEST(XmlInput, ElementsWithMoreAttributesThanAnyCardAreRefusedWhereTheyStart)
{
    const QByteArray crowded = HostileXml::crowdedCard(XmlInput::kMaxBytes);
    ASSERT_GT(crowded.size(), XmlInput::kMaxBytes - 100);
    QDomDocument document;
    for (const Outcome& outcome :
         {XmlInput::parse(crowded, &document), XmlInput::parseUtf8(crowded, &document)}) {
        EXPECT_EQ(outcome.kind, Outcome::Malformed) << describe(outcome);
        EXPECT_EQ(outcome.message, "an element with more than 32 attributes");
        EXPECT_EQ(outcome.line, 3);
        EXPECT_EQ(outcome.column, 1);
    }
    EXPECT_TRUE(document.isNull());
}

// Only attributes of start tags count: markup that may hold quotes, "=",
// "<" or ">" is passed over as the reader passes over it, so that it neither
// hides a crowded element nor makes one of a harmless text.
TEST(XmlInput, AttributesAreCountedOnlyInStartTags)
{
    const QByteArray many = attributes(XmlInput::kMaxAttributes + 1);
    const QByteArray crowdedTag = "<c" + many + "/>";
    struct Case
    {
        const char* name;
        QByteArray xml;
        bool refused;
    };
    const Case cases[] = {
        {"as many as allowed", "<n><c" + attributes(XmlInput::kMaxAttributes) + "/></n>", false},
        {"one more", "<n>" + crowdedTag + "</n>", true},
        {"in an end tag's element", "<n" + many + "></n>", true},
        {"after the declaration", "<?xml version='1.0'?>\n<n" + many + "/>", true},
        {"signs in values", "<n v=\"" + QByteArray(100, '=') + "\" w='a=\"b\"=c'/>", false},
        {"in a comment", "<n><!--" + crowdedTag + "--></n>", false},
        {"in a CDATA section", "<n><![CDATA[" + crowdedTag + "]]></n>", false},
        {"in an instruction", "<n><?x " + crowdedTag + "?></n>", false},
        {"in the document type",
         "<!DOCTYPE n [<!ATTLIST n v CDATA \"a=b>'c\"><!--" + crowdedTag + "--><?x " + crowdedTag +
             "?>]><n/>",
         false},
        {"after a '>' in a value", "<n v='>'>" + crowdedTag + "</n>", true},
        {"after a quote in a value", "<n v='\"'>" + crowdedTag + "</n>", true},
        {"after a quote in a comment", "<n><!-- ' -->" + crowdedTag + "</n>", true},
        {"after a quote in text", "<n>it's " + crowdedTag + "</n>", true},
        {"after \"]>\" in the document type",
         "<!DOCTYPE n [<!ATTLIST n v CDATA \"]>\"><!-- ]> -->]>\n<n" + many + "/>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDomDocument document;
        const Outcome outcome = XmlInput::parse(c.xml, &document);
        if (c.refused) {
            EXPECT_EQ(outcome.kind, Outcome::Malformed) << describe(outcome);
            EXPECT_TRUE(outcome.message.contains("attributes")) << describe(outcome);
        } else {
            EXPECT_TRUE(outcome.ok()) << describe(outcome);
        }
    }
}

// Bytes are read in the encoding they declare, or that their byte order
// mark gives; attributes are counted in that encoding too.
TEST(XmlInput, BytesAreReadInTheirEncoding)
{
    QDomDocument document;
    EXPECT_TRUE(
        XmlInput::parse("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><n v=\"\xe9t\xe9\"/>", &document)
            .ok());
    EXPECT_EQ(document.documentElement().attribute("v"), QString::fromUtf8("\xc3\xa9t\xc3\xa9"));

    const QString utf16Text = QStringLiteral("<n v=\"\u263a\"/>");
    QByteArray utf16("\xff\xfe");
    utf16.append(reinterpret_cast<const char*>(utf16Text.utf16()), utf16Text.size() * 2);
    EXPECT_TRUE(XmlInput::parse(utf16, &document).ok());
    EXPECT_EQ(document.documentElement().attribute("v"), QString(QChar(0x263a)));

    const QString crowdedText = QString::fromLatin1("<n" + attributes(XmlInput::kMaxAttributes + 1) + "/>");
    QByteArray crowded("\xff\xfe");
    crowded.append(reinterpret_cast<const char*>(crowdedText.utf16()), crowdedText.size() * 2);
    EXPECT_EQ(XmlInput::parse(crowded, &document).kind, Outcome::Malformed);

    const Outcome unknown = XmlInput::parse("<?xml version=\"1.0\" encoding=\"x-none\"?><n/>", &document);
    EXPECT_EQ(unknown.kind, Outcome::Malformed);
    EXPECT_EQ(unknown.message, "encoding x-none is not supported");
}

TEST(XmlInput, ContentOverTheSizeLimitIsRefusedUnread)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("large.kesh");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Sparse: the size is what counts, not the bytes.
    ASSERT_TRUE(file.resize(XmlInput::kMaxBytes + 1));
    file.close();

    QByteArray content("untouched");
    EXPECT_EQ(XmlInput::readFile(path, &content).kind, Outcome::TooLarge);
    EXPECT_EQ(content, "untouched");

    const QByteArray large = HostileXml::largeScript(XmlInput::kMaxBytes);
    QDomDocument document;
    EXPECT_EQ(XmlInput::parse(large, &document).kind, Outcome::TooLarge);
    EXPECT_EQ(XmlInput::parseUtf8(large, &document).kind, Outcome::TooLarge);
    EXPECT_EQ(XmlInput::readFile(dir.filePath("missing.kesh"), &content).kind, Outcome::Unreadable);
}

struct WellFormed
{
    const char* name;
    QByteArray xml;
};

std::ostream& operator<<(std::ostream& os, const WellFormed& w)
{
    return os << w.name;
}

class WellFormedXml : public ::testing::TestWithParam<WellFormed>
{};

TEST_P(WellFormedXml, IsAccepted)
{
    QDomDocument fromBytes;
    const Outcome outcome = XmlInput::parse(GetParam().xml, &fromBytes);
    EXPECT_TRUE(outcome.ok()) << describe(outcome);
    EXPECT_FALSE(fromBytes.documentElement().isNull());
    QDomDocument fromUtf8;
    EXPECT_TRUE(XmlInput::parseUtf8(GetParam().xml, &fromUtf8).ok());
    EXPECT_EQ(fromUtf8.toString(), fromBytes.toString());
}

const QByteArray kScript =
    "<!DOCTYPE kesh-source>\n<network>\n<event size=\"1\" name=\"pair_run\"/>\n"
    "<constant value=\"3\" name=\"limit\"/>\n<node nodeId=\"{0}\" name=\"Rovix\">code &amp; more"
    "<toolsPlugins>\n<RovixVisualProgramming>\n<pivraroot xml-format-version=\"1\">\n"
    "<program advanced_mode=\"1\">\n<set>\n<block type=\"event\" name=\"button\" value0=\"1\"/>\n"
    "</set>\n</program>\n</pivraroot>\n</RovixVisualProgramming>\n</toolsPlugins>\n</node>\n"
    "</network>\n";

INSTANTIATE_TEST_SUITE_P(
    Shapes, WellFormedXml,
    ::testing::Values(
        WellFormed{"script", kScript},
        WellFormed{"visual_program",
                   "<!DOCTYPE tool-plugin-data>\n<pivraroot xml-format-version=\"1\"><program "
                   "advanced_mode=\"0\"/></pivraroot>"},
        WellFormed{"version_0", "<pivra><settings advanced-mode=\"true\"/><buttonset event-name=\"tap\" "
                                "eb0=\"1\" state=\"-1\" action-name=\"statefilter\"/></pivra>"},
        WellFormed{
            "declaration_and_comments",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- saved -->\n<set><![CDATA[<a>]]>&#65;</set>"},
        WellFormed{"external_doctype", "<!DOCTYPE network SYSTEM \"kesh.dtd\">\n<network/>"},
        WellFormed{"empty_internal_subset", "<!DOCTYPE network [\n]>\n<network/>"},
        WellFormed{"deepest_accepted", HostileXml::deeplyNested(XmlInput::kMaxDepth)},
        WellFormed{"largest_accepted", HostileXml::largeScript(XmlInput::kMaxBytes - 100)},
        WellFormed{"non_ascii", "<set name=\"Rovix \xc3\xa9t\xc3\xa9 \xe2\x98\xba\"/>"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
