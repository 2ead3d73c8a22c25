#include "KeshDocument.h"
#include "HostileXml.h"
#include "XmlInput.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Velkor;

namespace {

QDomDocument program(const QString& rows)
{
    QDomDocument document(QStringLiteral("tool-plugin-data"));
    document.setContent(QStringLiteral("<!DOCTYPE tool-plugin-data><pivraroot xml-format-version=\"1\">"
                                       "<program><set>%1</set></program></pivraroot>")
                            .arg(rows));
    return document;
}

QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

QString firstRowName(const QDomDocument& document)
{
    return document.documentElement()
        .firstChildElement("program")
        .firstChildElement("set")
        .firstChildElement("block")
        .attribute("name");
}

} // namespace

class KeshDocumentTest : public QObject
{
    Q_OBJECT

private slots:
    void roundTripWithARobot();
    void withoutRobotOrProgram();
    void reader_data();
    void reader();
    void malformedFileReportsWhere();
    void hostileFilesAreRefusedBeforeParsing_data();
    void hostileFilesAreRefusedBeforeParsing();
    void suffix_data();
    void suffix();
    void failedWriteKeepsThePreviousFile();
};

void KeshDocumentTest::roundTripWithARobot()
{
    KeshRobot robot;
    robot.name = QStringLiteral("Rovix Ünë");
    robot.id = QUuid(QStringLiteral("{6D1E3A52-7C1B-4F5E-9A3D-2B8C4E5F6A70}"));
    robot.events = {{"pair_run", 1}, {"debug_log", 14}};
    robot.constants.insert("speed", tovra::RovixVariable(QVariant(250)));
    robot.constants.insert("label", tovra::RovixVariable(QVariant(QStringLiteral("fast"))));
    const QString code = QStringLiteral("# setup\nvar état = 1\n");
    const QDomDocument visual = program("<block name=\"motor\" value0=\"é\"/>");

    QTemporaryDir dir;
    const QString path = dir.filePath("prog.kesh");
    QString error;
    QVERIFY(KeshDocument::write(path, KeshDocument::build(robot, code, visual), &error));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // No XML declaration, UTF-8 whatever the locale the test runs in.
    QVERIFY(bytes.startsWith("<!DOCTYPE kesh-source>\n<network>\n"));
    QVERIFY(bytes.contains(QStringLiteral("var état = 1").toUtf8()));
    QVERIFY(bytes.contains(QStringLiteral("Rovix Ünë").toUtf8()));

    QDomDocument saved;
    QVERIFY(saved.setContent(QString::fromUtf8(bytes)));
    const QDomElement root = saved.documentElement();
    QStringList order;
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        order << e.tagName() + ":" + e.attribute("name") + ":" + e.attribute("size") + e.attribute("value");
    QCOMPARE(order, QStringList({"event:pair_run:1", "event:debug_log:14", "constant:label:0",
                                 "constant:speed:250", "node:Rovix Ünë:"}));
    const QDomElement node = root.lastChildElement("node");
    QCOMPARE(node.attribute("nodeId"), QStringLiteral("{6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70}"));
    QCOMPARE(node.firstChild().toText().data(), code);

    const KeshDocument::ReadResult read = KeshDocument::read(path);
    QCOMPARE(read.outcome, KeshDocument::ReadResult::Loaded);
    QCOMPARE(read.visualProgram.doctype().name(), QStringLiteral("tool-plugin-data"));
    QCOMPARE(read.visualProgram.toString(), visual.toString());
}

void KeshDocumentTest::withoutRobotOrProgram()
{
    const QDomDocument withProgram = KeshDocument::build(std::nullopt, "x\n", program("<block name=\"a\"/>"));
    const QDomElement node = withProgram.documentElement().firstChildElement();
    QCOMPARE(node.tagName(), QStringLiteral("node"));
    QVERIFY(node.attributes().isEmpty());
    QVERIFY(node.nextSiblingElement().isNull());

    QTemporaryDir dir;
    QString error;
    const QString empty = dir.filePath("empty.kesh");
    QVERIFY(KeshDocument::write(empty, KeshDocument::build(std::nullopt, "code\n", QDomDocument()), &error));
    QFile file(empty);
    file.open(QIODevice::ReadOnly);
    QCOMPARE(file.readAll(),
             QByteArray("<!DOCTYPE kesh-source>\n<network>\n<node>code\n</node>\n</network>\n"));
    QCOMPARE(KeshDocument::read(empty).outcome, KeshDocument::ReadResult::NoVisualProgram);
}

void KeshDocumentTest::reader_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("loadedRow");

    const QByteArray a =
        "<pivraroot xml-format-version=\"1\"><program><set><block name=\"a\"/></set></program>"
        "</pivraroot>";
    const QByteArray b =
        "<pivraroot xml-format-version=\"1\"><program><set><block name=\"b\"/></set></program>"
        "</pivraroot>";
    QTest::newRow("second node wins")
        << "<network><node><toolsPlugins><RovixVisualProgramming>" + a +
               "</RovixVisualProgramming></toolsPlugins></node><node><toolsPlugins><RovixVisualProgramming>" +
               b + "</RovixVisualProgramming></toolsPlugins></node></network>"
        << int(KeshDocument::ReadResult::Loaded) << "b";
    QTest::newRow("other root name and doctype")
        << "<!DOCTYPE other><whatever><node><toolsPlugins><RovixVisualProgramming>" + a +
               "</RovixVisualProgramming></toolsPlugins></node></whatever>"
        << int(KeshDocument::ReadResult::Loaded) << "a";
    QTest::newRow("not the first child of toolsPlugins")
        << "<network><node><toolsPlugins><Other/><RovixVisualProgramming>" + a +
               "</RovixVisualProgramming></toolsPlugins></node></network>"
        << int(KeshDocument::ReadResult::Loaded) << "a";
    QTest::newRow("under a second toolsPlugins is ignored")
        << "<network><node><toolsPlugins/><toolsPlugins><RovixVisualProgramming>" + a +
               "</RovixVisualProgramming></toolsPlugins></node></network>"
        << int(KeshDocument::ReadResult::NoVisualProgram) << "";
    QTest::newRow("node not under the root is ignored")
        << "<network><group><node><toolsPlugins><RovixVisualProgramming>" + a +
               "</RovixVisualProgramming></toolsPlugins></node></group></network>"
        << int(KeshDocument::ReadResult::NoVisualProgram) << "";
    // The reader pivra-dump shares: of a node, the first holder only.
    QTest::newRow("first of two holders in a node")
        << "<network><node><toolsPlugins><RovixVisualProgramming>" + a +
               "</RovixVisualProgramming><RovixVisualProgramming>" + b +
               "</RovixVisualProgramming></toolsPlugins></node></network>"
        << int(KeshDocument::ReadResult::Loaded) << "a";
    QTest::newRow("first holder empty, second ignored")
        << "<network><node><toolsPlugins><RovixVisualProgramming/><RovixVisualProgramming>" + b +
               "</RovixVisualProgramming></toolsPlugins></node></network>"
        << int(KeshDocument::ReadResult::NoVisualProgram) << "";
    QTest::newRow("holder without a program")
        << QByteArray("<network><node><toolsPlugins><RovixVisualProgramming>text</RovixVisualProgramming>"
                      "</toolsPlugins></node></network>")
        << int(KeshDocument::ReadResult::NoVisualProgram) << "";
    QTest::newRow("empty file") << QByteArray() << int(KeshDocument::ReadResult::MalformedXml) << "";
}

void KeshDocumentTest::reader()
{
    QFETCH(QByteArray, content);
    QFETCH(int, outcome);
    QFETCH(QString, loadedRow);

    QTemporaryDir dir;
    const KeshDocument::ReadResult read = KeshDocument::read(write(dir, "f.kesh", content));
    QCOMPARE(int(read.outcome), outcome);
    if (!loadedRow.isEmpty())
        QCOMPARE(firstRowName(read.visualProgram), loadedRow);
}

void KeshDocumentTest::malformedFileReportsWhere()
{
    QTemporaryDir dir;
    const KeshDocument::ReadResult read =
        KeshDocument::read(write(dir, "bad.kesh", "<network>\n  <node>\n   </nod>\n</network>\n"));
    QCOMPARE(read.outcome, KeshDocument::ReadResult::MalformedXml);
    QVERIFY(!read.errorMessage.isEmpty());
    QCOMPARE(read.errorLine, 3);
    QVERIFY(read.errorColumn > 0);

    QCOMPARE(KeshDocument::read(dir.filePath("missing.kesh")).outcome, KeshDocument::ReadResult::Unreadable);
    QCOMPARE(KeshDocument::read(QString()).outcome, KeshDocument::ReadResult::Unreadable);
}

void KeshDocumentTest::hostileFilesAreRefusedBeforeParsing_data()
{
    using Velkor::RovixPivra::XmlInput;
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("line");
    // Would overflow the DOM parser's stack.
    QTest::newRow("100,000 nested elements")
        << HostileXml::deeplyNested(100000) << int(KeshDocument::ReadResult::MalformedXml)
        << XmlInput::kMaxDepth + 2;
    // Would expand to a gigabyte.
    QTest::newRow("an entity of 50,000 characters used 20,000 times")
        << HostileXml::entityExpansion(50000, 20000) << int(KeshDocument::ReadResult::MalformedXml) << 3;
    QTest::newRow("over the size limit")
        << HostileXml::largeScript(XmlInput::kMaxBytes) << int(KeshDocument::ReadResult::TooLarge) << 0;
}

void KeshDocumentTest::hostileFilesAreRefusedBeforeParsing()
{
    QFETCH(QByteArray, content);
    QFETCH(int, outcome);
    QFETCH(int, line);

    QTemporaryDir dir;
    const KeshDocument::ReadResult read = KeshDocument::read(write(dir, "hostile.kesh", content));
    QCOMPARE(int(read.outcome), outcome);
    QCOMPARE(read.errorLine, line);
    QVERIFY(read.visualProgram.isNull());
    if (read.outcome == KeshDocument::ReadResult::MalformedXml)
        QVERIFY(!read.errorMessage.isEmpty());
}

void KeshDocumentTest::suffix_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("no dot") << "/home/u/prog"
                            << "/home/u/prog.kesh";
    QTest::newRow("own suffix") << "/home/u/prog.kesh"
                                << "/home/u/prog.kesh";
    QTest::newRow("other suffix") << "/home/u/prog.xml"
                                  << "/home/u/prog.xml";
    QTest::newRow("dot only in a folder") << "/Users/a.b/prog"
                                          << "/Users/a.b/prog";
}

void KeshDocumentTest::suffix()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QCOMPARE(KeshDocument::withSuffix(chosen), written);
}

void KeshDocumentTest::failedWriteKeepsThePreviousFile()
{
    QTemporaryDir dir;
    QString error;
    QVERIFY(!KeshDocument::write(dir.filePath("no/such/folder/p.kesh"),
                                 KeshDocument::build(std::nullopt, "x", QDomDocument()), &error));
    QVERIFY(!error.isEmpty());

    // A folder where the file should be: nothing is written anywhere.
    QVERIFY(QDir(dir.path()).mkdir("taken.kesh"));
    QVERIFY(!KeshDocument::write(dir.filePath("taken.kesh"),
                                 KeshDocument::build(std::nullopt, "x", QDomDocument()), &error));
    QVERIFY(QFileInfo(dir.filePath("taken.kesh")).isDir());
}

QTEST_GUILESS_MAIN(KeshDocumentTest)

#include "KeshDocumentTest.moc"
