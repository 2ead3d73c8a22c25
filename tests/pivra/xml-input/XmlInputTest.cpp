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
