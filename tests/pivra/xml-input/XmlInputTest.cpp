// XML from outside: documents that would exhaust the DOM parser's stack or
// memory are refused before it runs, with where and why; every shape of
// well-formed document our programs read is still accepted.
#include "XmlInput.h"
#include "HostileXml.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QVector>
#include <QXmlStreamReader>
#include <QtEndian>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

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
        const Outcome outcome = XmlInput::parse(HostileXml::deeplyNested(depth), &document);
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

// Declarations that make the readers do far more than the file's size, or
// crash, are refused before any reader runs, where they start; wherever a
// reader would read them, also in a document type after the root, which the
// stream reader reads whole before it refuses it. What costs the readers no
// more than its size is read as before.
TEST(XmlInput, DeclarationsThatCostTheReadersMoreThanTheirSizeAreRefusedWhereTheyStart)
{
    const QByteArray attributeList = "attribute declarations are not accepted";
    const QByteArray entity = "entity definitions are not accepted";
    const QByteArray contentModel = "an element declaration nested deeper than 32 levels";
    struct Case
    {
        const char* name;
        QByteArray xml;
        QByteArray message; // empty: accepted
        int line;
        int column;
    };
    const auto group = [](int depth) { return QByteArray(depth, '(') + "a" + QByteArray(depth, ')'); };
    const Case cases[] = {
        {"attribute defaults for a card", HostileXml::attributeDeclarations(1000), attributeList, 2, 1},
        {"one attribute declared", "<!DOCTYPE n [<!ATTLIST n v CDATA 'a'>]><n/>", attributeList, 1, 14},
        {"after other declarations",
         "<!DOCTYPE n [\n  <!ELEMENT n ANY>\n  <!-- a -->\n  <!ATTLIST\nn v CDATA 'a'>]><n/>", attributeList,
         4, 3},
        {"a parameter entity for attribute declarations",
         "<!DOCTYPE n [\n  <!ENTITY % p \"<!ATTLIST n v CDATA 'a'>\">%p;%p;\n]><n/>", entity, 2, 3},
        {"a document type after the root", "<n/>\n<!DOCTYPE n [<!ATTLIST n v CDATA 'a'>]>", attributeList, 2,
         14},
        {"a document type in an element", "<n>\n<!DOCTYPE n [<!ENTITY e 'x'>]></n>", entity, 2, 14},
        {"groups one level too deep", "<!DOCTYPE n [<!ELEMENT n " + group(33) + ">]><n/>", contentModel, 1,
         14},
        {"groups 100,000 levels deep", HostileXml::deepContentModel(100000), contentModel, 2, 1},
        {"groups as deep as allowed", "<!DOCTYPE n [<!ELEMENT n " + group(32) + ">]><n/>", {}, 0, 0},
        {"flat declarations, comments and instructions",
         "<!DOCTYPE n [\n<!ELEMENT n (a|b)*>\n<!ELEMENT a (#PCDATA)>\n<!NOTATION x SYSTEM \"a>b\">\n"
         "<!-- <!ATTLIST n v CDATA 'a'> -->\n<?p <!ENTITY e 'x'>?>\n]>\n<n/>",
         {},
         0,
         0},
        {"declarations' words in text, values and CDATA",
         "<n v=\"&lt;!ATTLIST\">&lt;!ENTITY e 'x'&gt;<![CDATA[<!ATTLIST n v CDATA 'a'>]]></n>",
         {},
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDomDocument document;
        const Outcome outcome = XmlInput::parse(c.xml, &document);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(outcome.ok()) << describe(outcome);
            continue;
        }
        EXPECT_EQ(outcome.kind, Outcome::Malformed) << describe(outcome);
        EXPECT_EQ(outcome.message, c.message) << describe(outcome);
        EXPECT_EQ(outcome.line, c.line) << describe(outcome);
        EXPECT_EQ(outcome.column, c.column) << describe(outcome);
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
    const Outcome outcome = XmlInput::parse(crowded, &document);
    EXPECT_EQ(outcome.kind, Outcome::Malformed) << describe(outcome);
    EXPECT_EQ(outcome.message, "an element with more than 32 attributes");
    EXPECT_EQ(outcome.line, 3);
    EXPECT_EQ(outcome.column, 1);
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
         "<!DOCTYPE n [<!NOTATION x SYSTEM \"a=b>'c\"><!--" + crowdedTag + "--><?x " + crowdedTag +
             "?>]><n/>",
         false},
        {"after a '>' in a value", "<n v='>'>" + crowdedTag + "</n>", true},
        {"after a quote in a value", "<n v='\"'>" + crowdedTag + "</n>", true},
        {"after a quote in a comment", "<n><!-- ' -->" + crowdedTag + "</n>", true},
        {"after a quote in text", "<n>it's " + crowdedTag + "</n>", true},
        {"after \"]>\" in the document type",
         "<!DOCTYPE n [<!NOTATION x SYSTEM \"]>\"><!-- ]> -->]>\n<n" + many + "/>", true},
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

// What Qt's readers make of the bytes themselves, as this program read
// them before it decoded them itself: the attribute "v" and the text of the
// root, when both readers read them.
std::optional<QString> readByQt(const QByteArray& bytes)
{
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd())
        reader.readNext();
    QDomDocument document;
    if (reader.hasError() || !document.setContent(bytes))
        return std::nullopt;
    return document.documentElement().attribute("v") + "|" + document.documentElement().text();
}

QByteArray encoded(const char* encoding, const QString& text, bool byteOrderMark)
{
    // Qt's UTF-32 encoder writes four zero bytes after the text.
    const bool utf32LittleEndian = qstrcmp(encoding, "UTF-32LE") == 0;
    if (utf32LittleEndian || qstrcmp(encoding, "UTF-32BE") == 0) {
        QByteArray bytes;
        for (const uint character : (byteOrderMark ? QChar(QChar::ByteOrderMark) + text : text).toUcs4()) {
            const uint ordered = utf32LittleEndian ? qToLittleEndian(character) : qToBigEndian(character);
            bytes.append(reinterpret_cast<const char*>(&ordered), 4);
        }
        return bytes;
    }
    QTextCodec* codec = QTextCodec::codecForName(encoding);
    if (!codec)
        return {};
    std::unique_ptr<QTextEncoder> encoder(
        codec->makeEncoder(byteOrderMark ? QTextCodec::DefaultConversion : QTextCodec::IgnoreHeader));
    return encoder->fromUnicode(text);
}

// An XML declaration naming `encoding` after `spaces` spaces, so that a
// long one ends far into the file.
QString declaration(const char* encoding, int spaces = 1)
{
    return QStringLiteral("<?xml version=\"1.0\"%1encoding=\"%2\"?>\n")
        .arg(QString(spaces, QLatin1Char(' ')), QLatin1String(encoding));
}

// The encoding is found as XML finds it: the first bytes (a byte order mark,
// or "<" in UTF-16 or UTF-32 of either byte order), then the declaration,
// however long. Every file that Qt's readers read from its bytes reads the
// same; where they read none, or misread one, the text is what XML says.
TEST(XmlInput, EncodingsAreFoundAsXmlFindsThem)
{
    enum Before
    {
        Same,    // Qt's readers read the same text
        Refused, // they refused the file
        Misread  // they ignored a declaration ending past their first kilobyte
    };
    struct Case
    {
        const char* encoding;
        bool byteOrderMark;
        const char* declared; // none when null
        int spaces;
        QString content;
        Before before;
    };
    const QString unicode = QString::fromUtf8("\xc3\xa9t\xc3\xa9 \xe2\x98\xba|caf\xc3\xa9 \xf0\x9d\x84\x9e");
    const QString latin = QString::fromUtf8("\xc3\xa9t\xc3\xa9|caf\xc3\xa9");
    const QString cyrillic = QString::fromUtf8("\xd0\x96\xd1\x83\xd0\xba|\xd0\xb4\xd0\xb0");
    const QString cjk = QString::fromUtf8("\xe6\x97\xa5\xe6\x9c\xac|\xe4\xb8\xad\xe6\x96\x87");
    const Case cases[] = {
        {"UTF-8", false, nullptr, 0, unicode, Same},
        {"UTF-8", true, nullptr, 0, unicode, Same},
        {"UTF-8", false, "UTF-8", 1, unicode, Same},
        {"UTF-8", true, "utf8", 3000, unicode, Same},
        {"UTF-16LE", true, nullptr, 0, unicode, Same},
        {"UTF-16LE", true, "UTF-16", 1, unicode, Same},
        {"UTF-16LE", true, "UTF-16LE", 300, unicode, Same},
        {"UTF-16LE", false, nullptr, 0, unicode, Same},
        {"UTF-16LE", false, "UTF-16", 1, unicode, Same},
        {"UTF-16LE", false, "UTF-16LE", 3000, unicode, Same},
        {"UTF-16BE", true, nullptr, 0, unicode, Same},
        {"UTF-16BE", true, "UTF-16", 1, unicode, Same},
        {"UTF-16BE", true, "UTF-16BE", 1, unicode, Same},
        {"UTF-16BE", false, nullptr, 0, unicode, Same},
        {"UTF-16BE", false, "UTF-16BE", 300, unicode, Same},
        {"UTF-16BE", false, "UTF-16", 1, unicode, Refused},
        {"UTF-32LE", true, "UTF-32", 1, unicode, Same},
        {"UTF-32LE", false, nullptr, 0, unicode, Same},
        {"UTF-32LE", false, "UTF-32LE", 1, unicode, Same},
        {"UTF-32BE", true, nullptr, 0, unicode, Same},
        {"UTF-32BE", false, "UTF-32BE", 1, unicode, Same},
        {"UTF-32BE", false, "UTF-32", 1, unicode, Refused},
        {"ISO-8859-1", false, "ISO-8859-1", 1, latin, Same},
        {"ISO-8859-1", false, "iso-8859-1", 300, latin, Same},
        {"ISO-8859-1", false, "latin1", 3000, latin, Misread},
        {"ISO-8859-15", false, "ISO-8859-15", 1, latin, Same},
        {"windows-1252", false, "windows-1252", 1, latin, Same},
        {"KOI8-R", false, "KOI8-R", 1, cyrillic, Same},
        {"windows-1251", false, "windows-1251", 300, cyrillic, Same},
        {"ISO-8859-5", false, "ISO-8859-5", 1, cyrillic, Same},
        {"Shift_JIS", false, "Shift_JIS", 1, cjk, Same},
        {"EUC-JP", false, "EUC-JP", 1, cjk, Same},
        {"GB18030", false, "GB18030", 1, cjk, Same},
        {"Big5", false, "Big5", 1, cjk, Same},
        {"EUC-KR", false, "EUC-KR", 300, cjk, Same},
        {"UTF-7", false, "UTF-7", 1, unicode, Same},
    };
    for (const Case& c : cases) {
        const QString head = c.declared ? declaration(c.declared, c.spaces) : QString();
        const QStringList parts = c.content.split('|');
        const QString text = head + "<n v=\"" + parts[0] + "\">" + parts[1] + "</n>";
        SCOPED_TRACE(head.toStdString() + c.encoding + (c.byteOrderMark ? " with" : " without") +
                     " byte order mark");
        const QByteArray bytes = encoded(c.encoding, text, c.byteOrderMark);
        ASSERT_FALSE(bytes.isEmpty());

        QDomDocument document;
        const Outcome outcome = XmlInput::parse(bytes, &document);
        EXPECT_TRUE(outcome.ok()) << describe(outcome);
        EXPECT_EQ(document.documentElement().attribute("v") + "|" + document.documentElement().text(),
                  c.content);

        const std::optional<QString> before = readByQt(bytes);
        EXPECT_EQ(before ? (*before == c.content ? Same : Misread) : Refused, c.before);
    }
}

// A declaration that contradicts the bytes, or names an encoding unknown,
// is refused where it names the encoding.
TEST(XmlInput, DeclaredEncodingsThatCannotBeTheFilesAreRefusedWhereTheyAreNamed)
{
    struct Case
    {
        const char* encoding;
        bool byteOrderMark;
        QString head;
        const char* message;
        int line;
        int column;
    };
    const QString twoLines = "<?xml version=\"1.0\"\r\n\r\n  encoding=\"%1\"?>";
    const Case cases[] = {
        {"UTF-16LE", true, declaration("UTF-16BE"), "declares encoding UTF-16BE but is not written in it", 1,
         31},
        {"UTF-16BE", false, declaration("UTF-16LE"), "declares encoding UTF-16LE but is not written in it", 1,
         31},
        {"UTF-16LE", false, declaration("UTF-8"), "declares encoding UTF-8 but is not written in it", 1, 31},
        {"UTF-32LE", false, declaration("UTF-16"), "declares encoding UTF-16 but is not written in it", 1,
         31},
        {"UTF-16BE", true, declaration("ISO-8859-1"), "declares encoding ISO-8859-1 but is not written in it",
         1, 31},
        {"UTF-8", true, declaration("ISO-8859-1"), "declares encoding ISO-8859-1 but is not written in it", 1,
         31},
        {"UTF-8", false, declaration("UTF-16"), "declares encoding UTF-16 but is not written in it", 1, 31},
        {"UTF-8", false, twoLines.arg("UTF-32"), "declares encoding UTF-32 but is not written in it", 3, 13},
        {"UTF-8", false, twoLines.arg("x-none"), "encoding x-none is not supported", 3, 13},
        {"UTF-16LE", false, declaration("x-none", 2), "encoding x-none is not supported", 1, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head.toStdString() + c.encoding);
        QDomDocument document;
        const Outcome outcome =
            XmlInput::parse(encoded(c.encoding, c.head + "<n/>", c.byteOrderMark), &document);
        EXPECT_EQ(outcome.kind, Outcome::Malformed) << describe(outcome);
        EXPECT_EQ(outcome.message, c.message) << describe(outcome);
        EXPECT_EQ(outcome.line, c.line) << describe(outcome);
        EXPECT_EQ(outcome.column, c.column) << describe(outcome);
        EXPECT_TRUE(document.isNull());
    }
}

// `text` in UTF-16 or UTF-32 of the given byte order, unit by unit, after a
// byte order mark when asked: an unpaired surrogate stays as it is, and in
// UTF-32 every "@" becomes `at`, whatever number that is.
QByteArray wide(const QString& text, int unitBytes, bool bigEndian, bool byteOrderMark, uint at = '@')
{
    QVector<uint> units;
    if (byteOrderMark)
        units << QChar::ByteOrderMark;
    if (unitBytes == 2) {
        for (const QChar unit : text)
            units << unit.unicode();
    } else {
        for (const uint character : text.toUcs4())
            units << (character == '@' ? at : character);
    }
    QByteArray bytes;
    for (const uint unit : units) {
        for (int i = 0; i < unitBytes; ++i)
            bytes.append(char((unit >> (8 * (bigEndian ? unitBytes - 1 - i : i))) & 0xff));
    }
    return bytes;
}

// Bytes that encode no character in the encoding read are refused where the
// first of them stands, its column counted in characters, naming the
// encoding as the file declares it; Qt's decoders would read U+FFFD or
// worse in their place. A U+FFFD that the bytes encode is a character like
// any other, and every byte of ISO-8859-1 is one.
TEST(XmlInput, BytesNotValidInTheirEncodingAreRefusedWhereTheyStand)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        // The encoding named in the refusal; none for a file read.
        const char* encoding;
        int line;
        int column;
        // Of a file read: the attribute "v".
        QString read;
    };
    // "Zo", then the bytes under test, from line 2, column 11.
    const auto utf8 = [](const QByteArray& letters) { return "<n>\n  <a v=\"Zo" + letters + "\"/></n>"; };
    const QString text = QStringLiteral("<n>\n  <a v=\"Zo%1\"/></n>");
    const QString replacement(QChar(QChar::ReplacementCharacter));
    const Case cases[] = {
        {"a continuation byte alone", utf8("\x80"), "UTF-8", 2, 11, {}},
        {"Latin-1 read as UTF-8", utf8("\xeb: \xe9t\xe9"), "UTF-8", 2, 11, {}},
        {"a lead byte before ASCII", utf8("\xc3x"), "UTF-8", 2, 11, {}},
        {"an overlong slash", utf8("\xc0\xaf"), "UTF-8", 2, 11, {}},
        {"an overlong slash of three bytes", utf8("\xe0\x80\xaf"), "UTF-8", 2, 11, {}},
        {"a surrogate in UTF-8", utf8("\xed\xa0\x80"), "UTF-8", 2, 11, {}},
        {"beyond U+10FFFF", utf8("\xf4\x90\x80\x80"), "UTF-8", 2, 11, {}},
        {"after a character outside the first 65,536", utf8("\xf0\x9d\x84\x9e\xe9"), "UTF-8", 2, 12, {}},
        {"cut short at the end", "<n/>\n\xe2\x98", "UTF-8", 2, 1, {}},
        {"declared UTF-8, written in Latin-1",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + utf8("\xeb"),
         "UTF-8",
         3,
         11,
         {}},
        {"declared US-ASCII, a byte above 127",
         "<?xml version='1.0' encoding='US-ASCII'?>\n" + utf8("\xeb"),
         "US-ASCII",
         3,
         11,
         {}},
        {"declared Shift_JIS, a byte it does not use",
         "<?xml version='1.0' encoding='Shift_JIS'?>\n" + utf8("\x80"),
         "Shift_JIS",
         3,
         11,
         {}},
        {"UTF-16 with its mark, a high surrogate alone",
         wide(text.arg(QChar(0xd800) + QStringLiteral("x")), 2, false, true),
         "UTF-16",
         2,
         11,
         {}},
        {"UTF-16BE, a low surrogate alone",
         wide(text.arg(QChar(0xdc00)), 2, true, false),
         "UTF-16BE",
         2,
         11,
         {}},
        {"UTF-16 with its mark, a byte left over", wide("<n/>", 2, false, true) + "\n", "UTF-16", 1, 5, {}},
        {"UTF-32BE, beyond U+10FFFF", wide(text.arg('@'), 4, true, false, 0x110000), "UTF-32BE", 2, 11, {}},
        {"UTF-32 with its mark, a surrogate",
         wide(text.arg('@'), 4, false, true, 0xd800),
         "UTF-32",
         2,
         11,
         {}},
        {"U+FFFD in UTF-8", utf8("\xef\xbf\xbd"), nullptr, 0, 0, "Zo" + replacement},
        {"U+FFFD in UTF-16", wide(text.arg(replacement), 2, true, true), nullptr, 0, 0, "Zo" + replacement},
        {"U+FFFD in UTF-32", wide(text.arg(replacement), 4, false, true), nullptr, 0, 0, "Zo" + replacement},
        {"U+FFFD in GB18030", "<?xml version='1.0' encoding='GB18030'?>\n" + utf8("\x84\x31\xa4\x37"),
         nullptr, 0, 0, "Zo" + replacement},
        {"every byte above 127 in ISO-8859-1",
         "<?xml version='1.0' encoding='ISO-8859-1'?>\n" + utf8("\x80\x9f\xa0\xff"), nullptr, 0, 0,
         QStringLiteral("Zo\u0080\u009f\u00a0\u00ff")},
        {"declared EUC-KR, a byte it does not use",
         "<?xml version='1.0' encoding='EUC-KR'?>\n" + utf8("\xa0"),
         "EUC-KR",
         3,
         11,
         {}},
        {"declared GB2312, a byte it does not use",
         "<?xml version='1.0' encoding='GB2312'?>\n" + utf8("\xa0"),
         "GB2312",
         3,
         11,
         {}},
        {"declared cp1252, a byte it leaves unassigned",
         "<?xml version='1.0' encoding='cp1252'?>\n" + utf8("\x81"),
         "cp1252",
         3,
         11,
         {}},
        {"in the declaration, after the encoding",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"\xe9?>\n" + utf8("a"),
         "UTF-8",
         1,
         37,
         {}},
        {"in the declaration's version",
         "<?xml version=\"1.0\xe9\" encoding=\"UTF-8\"?>\n" + utf8("a"),
         "UTF-8",
         1,
         19,
         {}},
        {"in the declaration, in Shift_JIS",
         "<?xml version='1.0' encoding='Shift_JIS' standalone='\x80'?>\n" + utf8("a"),
         "Shift_JIS",
         1,
         54,
         {}},
        {"UTF-7, a tilde", "<?xml version='1.0' encoding='UTF-7'?>\n" + utf8("~"), "UTF-7", 3, 11, {}},
        {"UTF-7, a byte above 127",
         "<?xml version='1.0' encoding='UTF-7'?>\n" + utf8("\x80"),
         "UTF-7",
         3,
         11,
         {}},
        {"UTF-7, bits left over",
         "<?xml version='1.0' encoding='UTF-7'?>\n" + utf8("+AGF-"),
         "UTF-7",
         3,
         12,
         {}},
        {"UTF-7, a plus sign without digits",
         "<?xml version='1.0' encoding='UTF-7'?>\n" + utf8("+!"),
         "UTF-7",
         3,
         11,
         {}},
        {"U+FFFD in UTF-7", "<?xml version='1.0' encoding='UTF-7'?>\n" + utf8("+//0-"), nullptr, 0, 0,
         "Zo" + replacement},
        {"U+FFFD in UTF-7, its digits ended by a quote",
         "<?xml version='1.0' encoding='UTF-7'?>\n" + utf8("a+//0"), nullptr, 0, 0, "Zoa" + replacement},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDomDocument document;
        const Outcome outcome = XmlInput::parse(c.bytes, &document);
        if (!c.encoding) {
            EXPECT_TRUE(outcome.ok()) << describe(outcome);
            EXPECT_EQ(document.documentElement().firstChildElement("a").attribute("v"), c.read);
            continue;
        }
        EXPECT_EQ(outcome.kind, Outcome::Malformed) << describe(outcome);
        EXPECT_EQ(outcome.message, QStringLiteral("bytes not valid in encoding %1").arg(c.encoding))
            << describe(outcome);
        EXPECT_EQ(outcome.line, c.line) << describe(outcome);
        EXPECT_EQ(outcome.column, c.column) << describe(outcome);
        EXPECT_TRUE(document.isNull());
    }
}

// A character cut short at the very end of a file is refused where it
// starts, as the same bytes within the file are: a decoder keeps them for
// bytes to come, and the text would end without a word. A file that ends
// between characters is read, in a state that keeps bytes or shifts
// between character sets too.
TEST(XmlInput, CharactersCutShortAtTheEndAreRefusedWhereTheyStart)
{
    struct Ending
    {
        const char* encoding;
        QByteArray text; // U+65E5 in the encoding
        QByteArray end;  // after the root element
    };
    const Ending endings[] = {
        {"Shift_JIS", "\x93\xfa", "\n"},
        {"GB18030", "\xc8\xd5", ""},
        {"UTF-7", "+ZeU-", "\n"},
        {"UTF-7", "+ZeU-", "+AAo"},
        {"ISO-2022-JP", "\x1b$BF|\x1b(B", "\n"},
        {"ISO-2022-JP", "\x1b$BF|\x1b(B", "\n\x1b$B"},
        {"HZ-GB-2312", "~{HU~}", "\n"},
        {"SCSU", "\x0f\x65\xe5\xe0", "\n"},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(std::string(e.encoding) + " " + (e.text + e.end).toHex(' ').toStdString());
        QDomDocument document;
        const Outcome outcome = XmlInput::parse("<?xml version='1.0' encoding='" + QByteArray(e.encoding) +
                                                    "'?>\n<n>" + e.text + "</n>" + e.end,
                                                &document);
        EXPECT_TRUE(outcome.ok()) << describe(outcome);
        EXPECT_EQ(document.documentElement().text(), QString(QChar(0x65e5)));
    }

    struct Case
    {
        const char* encoding;
        QByteArray cut;
        // Whether the bytes are refused before "</n>" too: in an encoding
        // that keeps a state, the ASCII may complete them.
        bool withinToo;
    };
    const Case cases[] = {
        {"Shift_JIS", "\x93", true},
        {"EUC-JP", "\xc6", true},
        {"EUC-JP", "\x8f\xb0", true},
        {"GB18030", "\xc8", true},
        {"GB18030", "\x83", true},
        {"GB18030", "\x83\x36", true},
        {"GB18030", "\x83\x36\x84", true},
        {"GBK", "\xc8", true},
        {"Big5", "\xa4", true},
        {"Big5-HKSCS", "\xa4", true},
        {"EUC-KR", "\xec", true},
        {"CESU-8", "\xe6\x97", true},
        {"UTF-7", "+Ze", true},
        {"UTF-7", "+", false},
        {"ISO-2022-JP", "\x1b$BF", false},
        {"ISO-2022-JP", "\x1b$", false},
        {"ISO-2022-CN", "\x1b$)A\x0eH", false},
        {"HZ-GB-2312", "~{H", false},
        {"SCSU", "\x0f\x65", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.encoding) + " " + c.cut.toHex(' ').toStdString());
        const QByteArray head = "<?xml version='1.0' encoding='" + QByteArray(c.encoding) + "'?>\n<n>Zo";
        std::vector<QByteArray> files = {head + c.cut};
        if (c.withinToo)
            files.push_back(head + c.cut + "</n>");
        for (const QByteArray& file : files) {
            QDomDocument document;
            const Outcome outcome = XmlInput::parse(file, &document);
            EXPECT_EQ(outcome.kind, Outcome::Malformed) << describe(outcome);
            EXPECT_EQ(outcome.message, QStringLiteral("bytes not valid in encoding %1").arg(c.encoding))
                << describe(outcome);
            EXPECT_EQ(outcome.line, 2) << describe(outcome);
            EXPECT_EQ(outcome.column, 6) << describe(outcome);
        }
    }
}

// Bytes that the declared code page leaves unassigned are refused where
// they stand, though Qt reads them as C1 controls or private-use
// characters; a name that shares Qt's codec with another code page is held
// to the bytes of its own.
TEST(XmlInput, BytesTheDeclaredCodePageLeavesUnassignedAreRefused)
{
    struct Case
    {
        const char* encoding;
        QByteArray unassigned; // each refused
        QByteArray assigned;   // each read
    };
    const Case cases[] = {
        {"windows-1250", "\x81\x83\x88\x90\x98", "\x80\x82\x8a\x9a\xff"},
        {"windows-1251", "\x98", "\x80\x81\x88\x99\xff"},
        {"windows-1252", "\x81\x8d\x8f\x90\x9d", "\x80\x8e\x9e\xa0\xff"},
        {"cp1252", "\x81\x8d\x8f\x90\x9d", "\x80"},
        {"windows-1253", "\x81\x88\x98\xaa", "\x80\xa2\xfe"},
        {"windows-1254", "\x81\x8d\x8e\x8f\x90\x9d\x9e", "\x80\x8a\xff"},
        {"windows-1255", "\x81\x8a\x9f", "\x80\xe0"},
        {"windows-1257", "\x81\x83\x9f", "\x80\xa2\xff"},
        {"windows-1258", "\x81\x8a\x8d\x9e", "\x80\xc3\xff"},
        {"windows-874", "\x81\x90\x9f\xdb\xde\xfc\xff", "\x80\x85\x91\xa0\xa1\xfb"},
        {"TIS-620", "\xa0\xdb\xde\xfc\xff", "\x81\xa1\xfb"},
        {"IBM864", "\x9f", "\x80\xa0\xfe"},
    };
    for (const Case& c : cases) {
        const QByteArray head = "<?xml version='1.0' encoding='" + QByteArray(c.encoding) + "'?>\n<n>Zo";
        for (const char byte : c.unassigned) {
            SCOPED_TRACE(std::string(c.encoding) + " unassigned " +
                         QByteArray(1, byte).toHex().toStdString());
            QDomDocument document;
            const Outcome outcome = XmlInput::parse(head + byte + "</n>", &document);
            EXPECT_EQ(outcome.kind, Outcome::Malformed) << describe(outcome);
            EXPECT_EQ(outcome.message, QStringLiteral("bytes not valid in encoding %1").arg(c.encoding))
                << describe(outcome);
            EXPECT_EQ(outcome.line, 2) << describe(outcome);
            EXPECT_EQ(outcome.column, 6) << describe(outcome);
        }
        SCOPED_TRACE(std::string(c.encoding) + " assigned " + c.assigned.toHex(' ').toStdString());
        QDomDocument document;
        const Outcome outcome = XmlInput::parse(head + c.assigned + "</n>", &document);
        EXPECT_TRUE(outcome.ok()) << describe(outcome);
        EXPECT_EQ(document.documentElement().text().size(), 2 + c.assigned.size());
    }
}

// In a code page of several bytes per character, a byte that stands alone
// and that the code page leaves unassigned is refused where it stands,
// after characters of one, two or three bytes, though Qt reads it as a C1
// control, a private-use character or the euro sign; the same byte ending
// a character is read.
TEST(XmlInput, LoneBytesTheDeclaredMultiByteCodePageLeavesUnassignedAreRefused)
{
    struct Case
    {
        const char* encoding;
        QByteArray before; // characters read
        int characters;    // in `before`
        QByteArray lone;   // each refused after them
    };
    const Case cases[] = {
        {"EUC-KR", "\xb0\xa1", 1, "\x80\xff"},
        {"KS_C_5601-1987", "a\xb0\xa1", 2, "\x80\xff"},
        {"GB2312", "\xd6\xd0", 1, "\x80\xff"},
        {"GBK", "\x81\x80\xa2\xe3", 2, "\x80\xff"},
        // Windows 936 alone assigns the euro sign to 0x80.
        {"CP936", "\x81\x80\x80", 2, "\xff"},
        {"Big5", "\xa4\xa4", 1, "\x80\xff"},
        {"EUC-JP", "\xc6\xfc\x8e\xb1\x8f\xb0\xa1", 3, "\x80\x8a\x8d\x90\x9f"},
    };
    for (const Case& c : cases) {
        const QByteArray head = "<?xml version='1.0' encoding='" + QByteArray(c.encoding) + "'?>\n<n>Zo";
        for (const char byte : c.lone) {
            SCOPED_TRACE(std::string(c.encoding) + " alone " + QByteArray(1, byte).toHex().toStdString());
            QDomDocument document;
            const Outcome outcome = XmlInput::parse(head + c.before + byte + "</n>", &document);
            EXPECT_EQ(outcome.kind, Outcome::Malformed) << describe(outcome);
            EXPECT_EQ(outcome.message, QStringLiteral("bytes not valid in encoding %1").arg(c.encoding))
                << describe(outcome);
            EXPECT_EQ(outcome.line, 2) << describe(outcome);
            EXPECT_EQ(outcome.column, 6 + c.characters) << describe(outcome);
        }
        SCOPED_TRACE(std::string(c.encoding) + " read " + c.before.toHex(' ').toStdString());
        QDomDocument document;
        const Outcome outcome = XmlInput::parse(head + c.before + "</n>", &document);
        EXPECT_TRUE(outcome.ok()) << describe(outcome);
        EXPECT_EQ(document.documentElement().text().size(), 2 + c.characters);
    }
}

// Every column names the character where the problem was found, counting
// a character beyond U+FFFF once, as other XML readers do, though Qt's
// readers count UTF-16 units.
TEST(XmlInput, ColumnsCountCharacters)
{
    const QByteArray beyond = "\xf0\x9f\x98\x80"; // U+1F600
    struct Case
    {
        const char* name;
        QByteArray xml;
        int line;
        int column;
    };
    const Case cases[] = {
        {"a byte not valid in UTF-8", "<?xml version='1.0'?>\n<n>\n<a v='" + beyond + " caf\xe9'/></n>", 3,
         12},
        {"an unpaired surrogate in UTF-16",
         wide(QStringLiteral("<n>\n<a v='") + QString::fromUtf8(beyond) + QChar(0xdc00) + "'/></n>", 2, false,
              true),
         2, 8},
        {"an element of too many attributes",
         "<n>\n<a v='" + beyond + "'/><c" + attributes(XmlInput::kMaxAttributes + 1) + "/></n>", 2, 11},
        {"an attribute declaration", "<!DOCTYPE n [<!-- " + beyond + " --><!ATTLIST n v CDATA 'a'>]><n/>", 1,
         24},
        {"an attribute given twice", "<n>\n<a v='" + beyond + "'/><c v='1' v='2'/></n>", 2, 26},
        {"elements nested too deep",
         "<n>\n<a v='" + beyond + "'>" + QByteArray("<a>").repeated(XmlInput::kMaxDepth) + "</n>", 2, 102},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDomDocument document;
        const Outcome outcome = XmlInput::parse(c.xml, &document);
        EXPECT_EQ(outcome.kind, Outcome::Malformed) << describe(outcome);
        EXPECT_EQ(outcome.line, c.line) << describe(outcome);
        EXPECT_EQ(outcome.column, c.column) << describe(outcome);
    }
}

// A refusal names the line the readers name: a line ends at a line feed, a
// carriage return, or the two together, and at nothing else.
TEST(XmlInput, RefusalsNameTheLinesTheReadersCount)
{
    struct Case
    {
        const char* name;
        QByteArray lineEnd;
        int line;
        int column;
    };
    const Case cases[] = {
        {"line feeds", "\n", 3, 3},
        {"carriage returns", "\r", 3, 3},
        {"both together", "\r\n", 3, 3},
        {"a line feed, then a carriage return", "\n\r", 5, 3},
        {"next line and line separator", "\xc2\x85\xe2\x80\xa8", 1, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray head = "<n>" + c.lineEnd + "<a/>" + c.lineEnd + "  ";
        QDomDocument document;
        for (const Outcome& outcome :
             {XmlInput::parse(head + "<c" + attributes(XmlInput::kMaxAttributes + 1) + "/></n>", &document),
              XmlInput::parse(head + "<!ATTLIST n v CDATA 'a'></n>", &document)}) {
            EXPECT_EQ(outcome.kind, Outcome::Malformed) << describe(outcome);
            EXPECT_EQ(outcome.line, c.line) << describe(outcome);
            EXPECT_EQ(outcome.column, c.column) << describe(outcome);
        }
        // The stream reader counts the same lines for an error there.
        QXmlStreamReader reader(head + "<c v='1' v='2'/></n>");
        while (!reader.atEnd())
            reader.readNext();
        EXPECT_EQ(reader.lineNumber(), c.line);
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
    // The same document as Qt's own parser reads from the bytes.
    QDomDocument byQt;
    EXPECT_TRUE(byQt.setContent(GetParam().xml));
    EXPECT_EQ(byQt.toString(), fromBytes.toString());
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
