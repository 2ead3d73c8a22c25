/*
 * Tests how KeshDocument builds, writes and reads kesh scripts. build turns an optional robot, its
 * code and a visual program into a DOM, write puts that on disk, and read turns a path back into a
 * ReadResult whose outcome (Loaded, NoVisualProgram, MalformedXml, Unreadable or TooLarge) is
 * checked with its message and position. Several cases also run the pivra-dump tool on the same
 * file and require that it accepts or refuses it for the same reason at the same place. The save
 * cases run a separate kesh-write-probe process against folders and files with chosen owners,
 * modes and size limits, then inspect the inode, owner and content left behind.
 */
#include "KeshDocument.h"
#include "HostileXml.h"
#include "SkipOrFailInCi.h"
#include "XmlInput.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

using namespace Velkor;

namespace {

// Wraps block rows in the pivraroot, program and set skeleton of a visual program, so tests need
// only state the blocks.
QDomDocument program(const QString& rows)
{
    QDomDocument document(QStringLiteral("tool-plugin-data"));
    document.setContent(QStringLiteral("<!DOCTYPE tool-plugin-data><pivraroot xml-format-version=\"1\">"
                                       "<program><set>%1</set></program></pivraroot>")
                            .arg(rows));
    return document;
}

// Writes raw bytes without checking open or write, so test files can hold broken or oddly encoded
// content. The path is returned either way, and the reader under test sees whatever is there.
QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

// Serialises an element with an indent of 1, so two DOM trees can be compared as text however each
// was produced, for example read.visualProgram against the document handed to build.
QString textOf(const QDomElement& element)
{
    QString text;
    QTextStream stream(&text);
    element.save(stream, 1);
    return text;
}

// `text` in UTF-16 or UTF-32 of either byte order, after a byte order mark.
QByteArray wide(const QString& text, int unitBytes, bool bigEndian)
{
    // The byte order mark goes first, so the reader can tell both the encoding width and the byte
    // order from the bytes alone.
    const QString marked = QChar(QChar::ByteOrderMark) + text;
    QByteArray bytes;
    const auto append = [&](uint unit) {
        for (int i = 0; i < unitBytes; ++i) {
            // The shift picks which byte of the unit goes next. For 2-byte big endian, i=0 gives
            // shift 8 (high byte first) and i=1 gives shift 0; little endian reverses this. So the
            // mark 0xFEFF becomes FE FF big endian and FF FE little endian.
            const int shift = 8 * (bigEndian ? unitBytes - 1 - i : i);
            bytes.append(char((unit >> shift) & 0xff));
        }
    };
    // UTF-32 needs whole code points, so the text goes through toUcs4 first; the character of
    // kLetters above U+FFFF becomes one 4-byte unit rather than two surrogates.
    if (unitBytes == 4) {
        for (const uint character : marked.toUcs4())
            append(character);
    } else {
        // For UTF-16 each QChar is already one 16-bit unit, surrogate pairs included. A lone
        // surrogate passes through unchanged, which one row of the encoding table relies on.
        for (const QChar unit : marked)
            append(unit.unicode());
    }
    return bytes;
}

// Gives the name of the first block of the program's set. It is empty if any step is missing,
// because each missing step yields a null element whose attributes read as empty.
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
    void scriptsAreReadInTheirEncodingAsPivraDumpReadsThem_data();
    void scriptsAreReadInTheirEncodingAsPivraDumpReadsThem();
    void whatIsNoFileIsRefusedAsPivraDumpRefusesIt_data();
    void whatIsNoFileIsRefusedAsPivraDumpRefusesIt();
    void hostileFilesAreRefusedBeforeParsing_data();
    void hostileFilesAreRefusedBeforeParsing();
    void programEventsAreAlwaysDeclared_data();
    void programEventsAreAlwaysDeclared();
    void theSameDocumentGivesTheSameBytes();
    void suffix_data();
    void suffix();
    void failedWriteKeepsThePreviousFile();
    void whateverTheUserMayWriteIsSaved_data();
    void whateverTheUserMayWriteIsSaved();
};

// Builds a script with a robot, non-ASCII code and a one-block program, writes it, then checks the
// raw bytes, the order of the top-level elements and the node's id and text. It then reads the
// file back and compares the visual program.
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
    // Each child gives tag:name:size-or-value; events carry size and constants value, so one
    // string covers both. Label comes before speed although speed was inserted first, so the
    // written order follows the names.
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        order << e.tagName() + ":" + e.attribute("name") + ":" + e.attribute("size") + e.attribute("value");
    QCOMPARE(order, QStringList({"event:pair_run:1", "event:debug_log:14", "constant:label:0",
                                 "constant:speed:250", "node:Rovix Ünë:"}));
    const QDomElement node = root.lastChildElement("node");
    // The id was given in upper case but is written in lower case within braces, hence the lowered
    // form here.
    QCOMPARE(node.attribute("nodeId"), QStringLiteral("{6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70}"));
    // The code is the node's first child, a text node equal to the string that was built.
    QCOMPARE(node.firstChild().toText().data(), code);

    const KeshDocument::ReadResult read = KeshDocument::read(path);
    QCOMPARE(read.outcome, KeshDocument::ReadResult::Loaded);
    QCOMPARE(textOf(read.visualProgram.documentElement()), textOf(visual.documentElement()));
}

void KeshDocumentTest::withoutRobotOrProgram()
{
    // Without a robot the node carries no attributes, yet event declarations still precede it.
    const QDomDocument withProgram = KeshDocument::build(std::nullopt, "x\n", program("<block name=\"a\"/>"));
    const QDomElement node = withProgram.documentElement().lastChildElement();
    QCOMPARE(node.tagName(), QStringLiteral("node"));
    QVERIFY(node.attributes().isEmpty());
    QVERIFY(node.previousSiblingElement().tagName() == QStringLiteral("event"));

    QTemporaryDir dir;
    QString error;
    const QString empty = dir.filePath("empty.kesh");
    // With an empty QDomDocument as the program, the file holds only the two program events and
    // the code node. Reading it gives NoVisualProgram rather than an error.
    QVERIFY(KeshDocument::write(empty, KeshDocument::build(std::nullopt, "code\n", QDomDocument()), &error));
    QFile file(empty);
    file.open(QIODevice::ReadOnly);
    QCOMPARE(file.readAll(), QByteArray("<!DOCTYPE kesh-source>\n<network>\n"
                                        "<event name=\"pair_run\" size=\"1\"/>\n"
                                        "<event name=\"debug_log\" size=\"14\"/>\n"
                                        "<node>code\n</node>\n</network>\n"));
    QCOMPARE(KeshDocument::read(empty).outcome, KeshDocument::ReadResult::NoVisualProgram);
}

// Each row gives the file content, the expected outcome and the name of the first block when a
// program loads (empty otherwise). Together they pin where the reader looks: direct node children
// of the root, whatever the root's name, the first toolsPlugins of a node and the first holder in
// it.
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
    // Both nodes hold a program; the later node's is the one returned.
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
    // Only the first toolsPlugins of a node is searched, so an empty first one hides the program
    // in the second.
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
    // Zero bytes are no document at all, so the outcome is MalformedXml rather than
    // NoVisualProgram.
    QTest::newRow("empty file") << QByteArray() << int(KeshDocument::ReadResult::MalformedXml) << "";
}

void KeshDocumentTest::reader()
{
    QFETCH(QByteArray, content);
    QFETCH(int, outcome);
    QFETCH(QString, loadedRow);

    QTemporaryDir dir;
    const KeshDocument::ReadResult read = KeshDocument::read(write(dir, "f.kesh", content));
    // The outcome column holds an int, so the result is cast to compare. The block name is only
    // checked for rows that expect a program.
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

    // A missing file and an empty path are both Unreadable, kept apart from MalformedXml content.
    QCOMPARE(KeshDocument::read(dir.filePath("missing.kesh")).outcome, KeshDocument::ReadResult::Unreadable);
    QCOMPARE(KeshDocument::read(QString()).outcome, KeshDocument::ReadResult::Unreadable);
}

namespace {

// A script as the editor writes it, its program annotated by hand with
// `letters`, after `head` (an XML declaration, or nothing).
QString annotatedScript(const QString& head, const QString& letters)
{
    // The letters go both into the node's name attribute and into a comment that is the first
    // child of pivraroot. This tests decoding in both an attribute and a comment, and the test
    // later reads that comment back.
    return head + "<!DOCTYPE kesh-source>\n<network>\n<node name=\"" + letters +
           "\">onevent buttons\n<toolsPlugins>\n<RovixVisualProgramming>\n"
           "<pivraroot xml-format-version=\"1\">\n<!-- " +
           letters +
           " -->\n<program advanced_mode=\"0\">\n<set><block type=\"event\" name=\"button\" value0=\"1\" "
           "value1=\"0\" value2=\"0\" value3=\"0\" value4=\"0\"/><block type=\"action\" "
           "name=\"colortop\" value0=\"32\" value1=\"0\" value2=\"0\"/></set>\n</program>\n</pivraroot>\n"
           "</RovixVisualProgramming>\n</toolsPlugins>\n</node>\n</network>\n";
}

// Letters of ISO-8859-1, and beyond it, one outside the first 65,536.
const QString kLatinLetters = QStringLiteral("Zoë: été, ça");
// kLetters adds characters outside ISO-8859-1 to kLatinLetters, so rows that must encode in
// ISO-8859-1 or US-ASCII use kLatinLetters only.
const QString kLetters = kLatinLetters + QStringLiteral(" ☺ 𝄞");

// The default exitCode of -1 marks a run that crashed or did not finish; dump returns {} on
// timeout.
struct DumpRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// An exit code of -1 if pivra-dump crashed or had not ended within `timeout`
// milliseconds.
DumpRun dump(const QString& path, int timeout = 60000)
{
    QProcess process;
    // PIVRA_DUMP is a string literal macro naming the tool, which gets the script's path as its
    // only argument.
    process.start(QStringLiteral(PIVRA_DUMP), {path});
    // On timeout the default DumpRun is returned, and QProcess's destructor then ends the tool
    // that is still running.
    if (!process.waitForFinished(timeout))
        return {};
    // A crash also maps to -1, so callers need only the exit code.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace

void KeshDocumentTest::scriptsAreReadInTheirEncodingAsPivraDumpReadsThem_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("letters");
    // Empty for a file that is read.
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");

    // The declaration's encoding name is filled in per row. Rows without a declaration rely on the
    // byte order mark or on the UTF-8 default.
    const QString declared = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n");
    QTest::newRow("UTF-8, as the editor writes it")
        << annotatedScript({}, kLetters).toUtf8() << kLetters << QString() << 0 << 0;
    QTest::newRow("UTF-16LE with a byte order mark")
        << wide(annotatedScript({}, kLetters), 2, false) << kLetters << QString() << 0 << 0;
    QTest::newRow("UTF-16BE with a byte order mark, declared")
        << wide(annotatedScript(declared.arg("UTF-16"), kLetters), 2, true) << kLetters << QString() << 0
        << 0;
    QTest::newRow("UTF-32LE with a byte order mark")
        << wide(annotatedScript({}, kLetters), 4, false) << kLetters << QString() << 0 << 0;
    QTest::newRow("UTF-32BE with a byte order mark, declared")
        << wide(annotatedScript(declared.arg("UTF-32"), kLetters), 4, true) << kLetters << QString() << 0
        << 0;
    QTest::newRow("ISO-8859-1, declared")
        << annotatedScript(declared.arg("ISO-8859-1"), kLatinLetters).toLatin1() << kLatinLetters << QString()
        << 0 << 0;
    QTest::newRow("an encoding unknown")
        << annotatedScript(declared.arg("x-no-such-encoding"), kLetters).toUtf8() << kLetters
        << "encoding x-no-such-encoding is not supported" << 1 << 31;
    // A UTF-8 byte order mark before a declaration of ISO-8859-1 contradicts it, and the refusal
    // points at the declared name.
    QTest::newRow("UTF-8 by its byte order mark, declared ISO-8859-1")
        << "\xef\xbb\xbf" + annotatedScript(declared.arg("ISO-8859-1"), kLatinLetters).toUtf8()
        << kLatinLetters << "declares encoding ISO-8859-1 but is not written in it" << 1 << 31;
    // Bytes that are no character in the encoding read: refused where the
    // first of them stands (the "\xeb" after "Zo"), naming the encoding.
    const QString invalid = QStringLiteral("bytes not valid in encoding %1");
    QTest::newRow("declared UTF-8, written in ISO-8859-1")
        << annotatedScript(declared.arg("UTF-8"), kLatinLetters).toLatin1() << kLatinLetters
        << invalid.arg("UTF-8") << 4 << 15;
    QTest::newRow("ISO-8859-1 without a declaration")
        << annotatedScript({}, kLatinLetters).toLatin1() << kLatinLetters << invalid.arg("UTF-8") << 3 << 15;
    QTest::newRow("declared US-ASCII, letters above 127")
        << annotatedScript(declared.arg("US-ASCII"), kLatinLetters).toLatin1() << kLatinLetters
        << invalid.arg("US-ASCII") << 4 << 15;
    // "Zo@" with the @ swapped for raw bytes puts the invalid sequence exactly at column 15. The
    // letters column is unused because the row is refused.
    QTest::newRow("an overlong UTF-8 slash") << annotatedScript({}, "Zo@").toUtf8().replace('@', "\xc0\xaf")
                                             << kLetters << invalid.arg("UTF-8") << 3 << 15;
    QTest::newRow("a surrogate written in UTF-8")
        << annotatedScript({}, "Zo@").toUtf8().replace('@', "\xed\xa0\x80") << kLetters
        << invalid.arg("UTF-8") << 3 << 15;
    // In UTF-16 the lone surrogate is one code unit, still at column 15, and the encoding is named
    // UTF-16 without any byte order.
    QTest::newRow("UTF-16LE with a byte order mark, a surrogate alone")
        << wide(annotatedScript({}, "Zo" + QString(QChar(0xd800)) + "x"), 2, false) << kLetters
        << invalid.arg("UTF-16") << 3 << 15;
    // U+FFFD is itself a valid character, so a file holding it must read normally and must not be
    // taken for a decoding failure.
    const QString replaced = kLetters + QChar(QChar::ReplacementCharacter);
    QTest::newRow("U+FFFD written in UTF-8")
        << annotatedScript({}, replaced).toUtf8() << replaced << QString() << 0 << 0;
}

// pivra-dump reads a file as the editor does: every file of the table is
// read by both, and a refusal gives both the same reason at the same place.
void KeshDocumentTest::scriptsAreReadInTheirEncodingAsPivraDumpReadsThem()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, letters);
    QFETCH(QString, refusal);
    QFETCH(int, line);
    QFETCH(int, column);

    QTemporaryDir dir;
    const QString path = write(dir, "encoded.kesh", content);
    const KeshDocument::ReadResult read = KeshDocument::read(path);
    // Both readers get the same file, so any disagreement between them shows up in the checks
    // below.
    const DumpRun dumped = dump(path);

    if (!refusal.isEmpty()) {
        QCOMPARE(read.outcome, KeshDocument::ReadResult::MalformedXml);
        QCOMPARE(read.errorMessage, refusal);
        QCOMPARE(read.errorLine, line);
        QCOMPARE(read.errorColumn, column);
        // A refusal must come from the tool as exit code 2 with a stderr line of the form tool:
        // path:line:column: reason. So the tool must match the editor's position as well as its
        // message.
        QCOMPARE(dumped.exitCode, 2);
        const QString said =
            QStringLiteral("pivra-dump: %1:%2:%3: %4\n").arg(path).arg(line).arg(column).arg(refusal);
        QVERIFY2(QString::fromUtf8(dumped.err).contains(said), dumped.err.constData());
        return;
    }
    // The program with its letters, as from the same script in UTF-8; and
    // the code pivra-dump makes of it, the same.
    QVERIFY2(read.outcome == KeshDocument::ReadResult::Loaded, qPrintable(read.errorMessage));
    QDomDocument expected;
    // The expected program is parsed from the UTF-8 text of the same script with the row's
    // letters, so every encoding must decode to an identical tree.
    QVERIFY(expected.setContent(annotatedScript({}, letters)));
    QCOMPARE(textOf(read.visualProgram.documentElement()),
             textOf(expected.documentElement()
                        .firstChildElement("node")
                        .firstChildElement("toolsPlugins")
                        .firstChildElement("RovixVisualProgramming")
                        .firstChildElement()));
    // The comment keeps its surrounding spaces, so the letters are compared with one space on each
    // side.
    QCOMPARE(read.visualProgram.documentElement().firstChild().toComment().data(), " " + letters + " ");

    // A reference run on the UTF-8 version gives the tool's output for the same program, and the
    // encoded file must produce byte-identical output.
    const DumpRun reference = dump(write(dir, "utf-8.kesh", annotatedScript({}, letters).toUtf8()));
    QCOMPARE(reference.exitCode, 0);
    QVERIFY(reference.out.contains("\"ok\": true"));
    QCOMPARE(dumped.exitCode, 0);
    QCOMPARE(dumped.out, reference.out);
}

void KeshDocumentTest::whatIsNoFileIsRefusedAsPivraDumpRefusesIt_data()
{
    // A folder, a named pipe or a file made in a fresh folder, or the path
    // itself.
    QTest::addColumn<QString>("make");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("a folder") << "folder"
                              << "it is a folder";
    // Opening it would wait for a writer that never comes.
    QTest::newRow("a named pipe without a writer") << "pipe"
                                                   << "it is not a regular file";
    // Never ends: read, it would be refused as too large.
    QTest::newRow("a device") << "/dev/zero"
                              << "it is not a regular file";
    // For a missing path the expected reason is the system's text for ENOENT, the same text both
    // readers must give.
    QTest::newRow("missing") << "missing" << qt_error_string(ENOENT);
}

void KeshDocumentTest::whatIsNoFileIsRefusedAsPivraDumpRefusesIt()
{
    QFETCH(QString, make);
    QFETCH(QString, refusal);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString path = make;
    // A value starting with '/' is used as given, like the device. Other values make an entry
    // named value.kesh in the fresh folder, and "missing" makes nothing at all.
    if (!make.startsWith('/')) {
        path = dir.filePath(make + ".kesh");
        if (make == "folder")
            QVERIFY(QDir().mkdir(path));
        else if (make == "pipe")
            QVERIFY2(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0, std::strerror(errno));
    }

    // pivra-dump first: were the shared reader to wait on the pipe, this
    // fails within seconds, where the editor's reader would hang the test.
    QElapsedTimer clock;
    clock.start();
    // A 10-second limit instead of the default 60 keeps a reader hanging on the pipe from stalling
    // the run. The elapsed time goes into the failure message.
    const DumpRun dumped = dump(path, 10000);
    QVERIFY2(dumped.exitCode != -1,
             qPrintable(QStringLiteral("pivra-dump did not end within %1 ms").arg(clock.elapsed())));
    QCOMPARE(dumped.exitCode, 2);
    // arg(path, refusal) fills both placeholders in one pass, so a '%' in the temporary path
    // cannot be taken for a placeholder.
    const QString said = QStringLiteral("pivra-dump: cannot open %1: %2\n").arg(path, refusal);
    QVERIFY2(QString::fromUtf8(dumped.err).contains(said), dumped.err.constData());

    // The editor's reader runs only after the tool has ended, and must give Unreadable with
    // exactly the same reason.
    const KeshDocument::ReadResult read = KeshDocument::read(path);
    QCOMPARE(read.outcome, KeshDocument::ReadResult::Unreadable);
    QCOMPARE(read.errorMessage, refusal);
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
        << HostileXml::entityExpansion(50000, 20000) << int(KeshDocument::ReadResult::MalformedXml) << 2;
    // TooLarge comes with errorLine 0, since no position in the file is involved when size alone
    // decides.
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
    // No refused file yields even part of a program.
    QVERIFY(read.visualProgram.isNull());
    // Only MalformedXml must carry a message; TooLarge rows are not required to have one here.
    if (read.outcome == KeshDocument::ReadResult::MalformedXml)
        QVERIFY(!read.errorMessage.isEmpty());
}

void KeshDocumentTest::programEventsAreAlwaysDeclared_data()
{
    QTest::addColumn<bool>("withRobot");
    QTest::addColumn<QVector<tovra::EventDescription>>("groupEvents");
    QTest::addColumn<QStringList>("declared");

    // pair_run:1 and debug_log:14 are declared in every row. A group's own events come first in
    // the group's order, and the program's two are appended only when not already declared, so no
    // name repeats.
    const QStringList programEvents{"pair_run:1", "debug_log:14"};
    QTest::newRow("no robot") << false << QVector<tovra::EventDescription>() << programEvents;
    QTest::newRow("a robot whose group declares nothing")
        << true << QVector<tovra::EventDescription>() << programEvents;
    QTest::newRow("a group with events of its own") << true << QVector<tovra::EventDescription>{{"ping", 2}}
                                                    << QStringList{"ping:2", "pair_run:1", "debug_log:14"};
    QTest::newRow("a group that declares them")
        << true << QVector<tovra::EventDescription>{{"debug_log", 14}, {"ping", 2}, {"pair_run", 1}}
        << QStringList{"debug_log:14", "ping:2", "pair_run:1"};
}

// The code in a file emits these events: another program compiling it
// needs them declared, robot or not.
void KeshDocumentTest::programEventsAreAlwaysDeclared()
{
    QFETCH(bool, withRobot);
    QFETCH(QVector<tovra::EventDescription>, groupEvents);
    QFETCH(QStringList, declared);

    std::optional<KeshRobot> robot;
    if (withRobot)
        robot = KeshRobot{QStringLiteral("R1"), QUuid::createUuid(), groupEvents, {}};
    // An empty program document is enough, since only the event elements are collected.
    const QDomDocument document = KeshDocument::build(robot, "emit pair_run 0\n", QDomDocument());
    QStringList events;
    for (QDomElement e = document.documentElement().firstChildElement("event"); !e.isNull();
         e = e.nextSiblingElement("event"))
        events << e.attribute("name") + ":" + e.attribute("size");
    QCOMPARE(events, declared);
}

// Qt's DOM keeps attributes in a hash seeded anew in every run: each round
// below stands for one session of the editor.
void KeshDocumentTest::theSameDocumentGivesTheSameBytes()
{
    // Any seed fixed by the environment is set aside, so each round gets a random seed. The guard
    // resets the seed to 0 and restores the variable however the test ends.
    const QByteArray forcedSeed = qgetenv("QT_HASH_SEED");
    qunsetenv("QT_HASH_SEED");
    const auto restore = qScopeGuard([&] {
        qSetGlobalQHashSeed(0);
        if (!forcedSeed.isNull())
            qputenv("QT_HASH_SEED", forcedSeed);
    });

    QTemporaryDir dir;
    QByteArray first;
    for (int session = 0; session < 10; ++session) {
        // -1 asks Qt for a fresh random hash seed, as a new editor process would get.
        qSetGlobalQHashSeed(-1);
        KeshRobot robot;
        robot.name = QStringLiteral("R1");
        robot.id = QUuid(QStringLiteral("{6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70}"));
        robot.events = {{"pair_run", 1}, {"debug_log", 14}};
        robot.constants.insert("speed", tovra::RovixVariable(QVariant(250)));
        // value10 is listed after value4 in the expected bytes. The writer orders attribute names
        // with digit runs compared as numbers, so value10 does not fall between value1 and value2.
        const QDomDocument visual =
            program("<block type=\"event\" name=\"button\" value0=\"1\" value1=\"0\" value2=\"0\" "
                    "value3=\"0\" value4=\"0\" value10=\"2\"/><block type=\"action\" name=\"move\" "
                    "value0=\"5\" value1=\"-5\"/>");
        const QString path = dir.filePath(QStringLiteral("save%1.kesh").arg(session));
        QString error;
        QVERIFY(KeshDocument::write(path, KeshDocument::build(robot, "code\n", visual), &error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Every round after the first must produce exactly the bytes of the first.
        if (session == 0)
            first = bytes;
        else
            QCOMPARE(bytes, first);
    }
    // One order, the same in every file: by name, numbers counted as such.
    QVERIFY2(first.contains("<node name=\"R1\" nodeId=\"{6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70}\">"),
             first.constData());
    QVERIFY2(first.contains("<block name=\"button\" type=\"event\" value0=\"1\" value1=\"0\" value2=\"0\" "
                            "value3=\"0\" value4=\"0\" value10=\"2\"/>"),
             first.constData());
}

// withSuffix adds .kesh only when the file name itself has no suffix. A dot in a folder name does
// not count, and any existing suffix is kept.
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
    // School domains name home folders after their pupils: jean.dupont.
    QTest::newRow("dot only in a folder") << "/home/jean.dupont/prog"
                                          << "/home/jean.dupont/prog.kesh";
    // A name with its own dot keeps it, so prog.v2 is not given .kesh.
    QTest::newRow("dots in a folder and the name") << "/home/jean.dupont/prog.v2"
                                                   << "/home/jean.dupont/prog.v2";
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
    // With a missing parent folder, write returns false and fills error.
    QVERIFY(!KeshDocument::write(dir.filePath("no/such/folder/p.kesh"),
                                 KeshDocument::build(std::nullopt, "x", QDomDocument()), &error));
    QVERIFY(!error.isEmpty());

    // A folder where the file should be: nothing is written anywhere.
    QVERIFY(QDir(dir.path()).mkdir("taken.kesh"));
    // A folder standing at the target path also makes write fail, and the folder is left as it
    // was.
    QVERIFY(!KeshDocument::write(dir.filePath("taken.kesh"),
                                 KeshDocument::build(std::nullopt, "x", QDomDocument()), &error));
    QVERIFY(QFileInfo(dir.filePath("taken.kesh")).isDir());
}

namespace {

// chown is attempted only as the superuser, since other users cannot give files away; chmod runs
// either way. Returns false if either call fails.
bool setOwnerAndMode(const QString& path, uid_t owner, gid_t group, mode_t mode)
{
    const QByteArray name = QFile::encodeName(path);
    if (::geteuid() == 0 && ::chown(name.constData(), owner, group) != 0)
        return false;
    return ::chmod(name.constData(), mode) == 0;
}

// The stat result is zero-initialised and the call's result is not checked. A path that cannot be
// examined, such as a file not yet made, therefore gives st_ino 0 and zero fields.
struct stat statusOf(const QString& path)
{
    struct stat status = {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return status;
}

} // namespace

// Modes are octal. fileSizeLimit is passed to the probe as a byte bound, and outcome is either
// "replaced", "in place" or the probe's exact failure line.
void KeshDocumentTest::whateverTheUserMayWriteIsSaved_data()
{
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("fileMode"); // 0 for no file
    // The folder and the file belong to another user (a teacher's shared
    // folder); else to the one who saves.
    QTest::addColumn<bool>("othersFolder");
    QTest::addColumn<qint64>("fileSizeLimit"); // -1 for none
    QTest::addColumn<QString>("outcome");      // "replaced", "in place" or the reason of the failure

    // The message for an in-place write of an unreadable file that failed midway, when the
    // previous bytes could not be restored.
    const QString incomplete =
        qt_error_string(EFBIG) + "; the file could not be put back as it was and may be incomplete";
    // A folder of mode 0755 lets the saver make a new file and rename it over the old one, so the
    // inode changes.
    QTest::newRow("folder and file may be written: replaced") << 0755 << 0644 << false << -1ll << "replaced";
    // A 2000-byte bound is far below the expected content of over 20000 characters. The write
    // fails with EFBIG, and the replacement route leaves the previous file untouched.
    QTest::newRow("replaced, the disk fills up midway: kept")
        << 0755 << 0644 << false << 2000ll << qt_error_string(EFBIG);
    // A folder of mode 0555 forbids making files, so the save must write into the existing file,
    // keeping its inode and mode.
    QTest::newRow("only the file may be written: in place") << 0555 << 0666 << false << -1ll << "in place";
    // 01777 is world-writable with the sticky bit: the saver may add files but may not rename over
    // another user's file, so the save goes in place.
    QTest::newRow("a shared folder, another user's file: in place")
        << 01777 << 0666 << true << -1ll << "in place";
    // A file of mode 0222 can be written but not read, yet in-place saving must still succeed.
    QTest::newRow("a file that may be written, not read: in place")
        << 0555 << 0222 << false << -1ll << "in place";
    // The 2000-byte bound lies past the previous content of about 1.5 KB, so the previous bytes
    // can all be written back after the failure.
    QTest::newRow("in place, the disk fills up midway: put back")
        << 0555 << 0666 << false << 2000ll << qt_error_string(EFBIG);
    // The previous content goes on past the bound: only what the write
    // reached is put back, the rest was never changed.
    QTest::newRow("in place, the file already past the bound: put back")
        << 0555 << 0666 << false << 1000ll << qt_error_string(EFBIG);
    // The file cannot be read, so no copy of its previous bytes exists to restore after a partial
    // write, and the message says so.
    QTest::newRow("in place, unreadable, the disk fills up midway")
        << 0555 << 0222 << false << 2000ll << incomplete;
    // With a bound of 0 nothing is written, so the file stays whole and the plain EFBIG reason is
    // given.
    QTest::newRow("in place, unreadable, not a byte could be written: whole")
        << 0555 << 0222 << false << 0ll << qt_error_string(EFBIG);
    // fileMode 0 means no file exists, and the folder forbids making one, so the save fails with
    // EACCES and no file appears.
    QTest::newRow("a new file in a folder that may not be written")
        << 0555 << 0 << false << -1ll << qt_error_string(EACCES);
}

// A teacher's script, writable by the pupil in a folder that is not: saved
// in place. Where the folder allows it, the file is still replaced whole; a
// failure names the reason and leaves the previous content.
void KeshDocumentTest::whateverTheUserMayWriteIsSaved()
{
    QFETCH(int, folderMode);
    QFETCH(int, fileMode);
    QFETCH(bool, othersFolder);
    QFETCH(qint64, fileSizeLimit);
    QFETCH(QString, outcome);

    // The probe saves as this user, without privileges; another user's
    // folder is made for "nobody".
    uid_t owner = ::geteuid();
    // owner and group start as this process's own, so setOwnerAndMode's chown changes nothing
    // unless the row names another user's folder.
    gid_t group = ::getegid();
    // Handing files to "nobody" needs the superuser and that user. Otherwise the row is skipped,
    // or fails in CI.
    if (othersFolder) {
        const passwd* other = ::getpwnam("nobody");
        if (::geteuid() != 0 || !other)
            ROVIX_QSKIP_OR_FAIL_IN_CI("another user's folder needs the superuser and a user \"nobody\"");
        owner = other->pw_uid;
        group = other->pw_gid;
    }

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath("shared");
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + "/shared.kesh";
    // What the probe saves, as this process writes it.
    constexpr int kCodeLength = 20000;
    QString error;
    // The expected bytes come from this process writing a document with kCodeLength 'x' characters
    // of code, the same length passed to the probe.
    QVERIFY(KeshDocument::write(
        dir.filePath("expected.kesh"),
        KeshDocument::build(std::nullopt, QString(kCodeLength, 'x') + '\n', QDomDocument()), &error));
    QFile expectedFile(dir.filePath("expected.kesh"));
    QVERIFY(expectedFile.open(QIODevice::ReadOnly));
    const QByteArray expected = expectedFile.readAll();
    // The previous content, about 1.5 KB, is smaller than the 2000-byte bound and larger than the
    // 1000-byte one.
    const QByteArray previous = QByteArray("<!DOCTYPE kesh-source>\n<network>\n<node>") +
                                QByteArray(1500, 'p') + "</node>\n</network>\n";
    // The file is written and given its owner and mode while the folder is still writable. The
    // folder's mode is set last, since 0555 would forbid making the file.
    if (fileMode) {
        write(dir, "shared/shared.kesh", previous);
        QVERIFY(setOwnerAndMode(path, owner, group, mode_t(fileMode)));
    }
    QVERIFY(setOwnerAndMode(folder, owner, group, mode_t(folderMode)));
    // Lets this process read the file and remove the folder again.
    const auto openUp = [&] {
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        ::chmod(QFile::encodeName(path).constData(), 0644);
    };
    // The guard opens folder and file again, so QTemporaryDir can remove them even when a check
    // fails midway.
    const auto cleanup = qScopeGuard(openUp);
    // Status is taken after the modes are set, so it is what the probe starts from. With no file,
    // the fields are zero.
    const struct stat before = statusOf(path);

    QProcess probe;
    QStringList arguments{path, QString::number(kCodeLength)};
    if (fileSizeLimit >= 0)
        arguments << QString::number(fileSizeLimit);
    // The probe gets the path, the code length and, when the row has one, the size bound.
    probe.start(QCoreApplication::applicationDirPath() + "/kesh-write-probe", arguments);
    QVERIFY(probe.waitForFinished(30000));
    const QString said = QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
    // Exit codes 0 and 1 are both accepted; what happened is judged from the probe's stdout line,
    // "saved" or the failure reason.
    QVERIFY2(probe.exitCode() == 0 || probe.exitCode() == 1, qPrintable(probe.readAllStandardError()));

    // Status is taken before openUp, because openUp's chmod would change the st_mode compared
    // below.
    const struct stat after = statusOf(path);
    openUp();
    QFile saved(path);
    const bool readable = saved.open(QIODevice::ReadOnly);
    if (outcome == "replaced" || outcome == "in place") {
        QCOMPARE(said, QStringLiteral("saved"));
        QVERIFY(readable);
        QCOMPARE(saved.readAll(), expected);
        // Replaced: a new file took the old one's name. In place: the same
        // file, with its owner and permissions, and nothing left beside it.
        QCOMPARE(after.st_ino == before.st_ino, outcome == "in place");
        if (outcome == "in place") {
            QCOMPARE(after.st_uid, before.st_uid);
            QCOMPARE(after.st_mode, before.st_mode);
            // Nothing may be left beside the file, such as a temporary file from a save.
            QCOMPARE(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                     QStringList{"shared.kesh"});
        }
    } else {
        QCOMPARE(said, outcome);
        if (fileMode) {
            QVERIFY(readable);
            // When the message warns the file may be incomplete, its content is not compared. In
            // every failure with a file, the inode must still be the same.
            if (!said.endsWith("may be incomplete"))
                QCOMPARE(saved.readAll(), previous);
            QCOMPARE(after.st_ino, before.st_ino);
        } else {
            // With no file beforehand, a failed save must not leave one behind.
            QVERIFY(!QFileInfo::exists(path));
        }
    }
}

QTEST_GUILESS_MAIN(KeshDocumentTest)

#include "KeshDocumentTest.moc"
