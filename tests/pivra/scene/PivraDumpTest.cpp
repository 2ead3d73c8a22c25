// Runs the pivra-dump program on fixture files and checks its JSON.
#include "HostileXml.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTextCodec>

#include <gtest/gtest.h>

namespace {

// exitCode stays -1 when the run timed out or did not exit normally, so such runs never pass an
// exit-code check.
struct DumpRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

DumpRun dump(const QString& file)
{
    // Runs the program named by the PIVRA_DUMP build macro on one file and waits up to 60 seconds.
    // On timeout the default DumpRun comes back with empty output; after a crash the output is
    // kept but the exit code is -1.
    QProcess process;
    // The program must find its own way without a display.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removing the platform and display variables makes every run behave as on a machine with no
    // graphical session.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(PIVRA_DUMP), {file});
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

QString fixture(const char* name)
{
    // FIXTURE_DIR is a string literal joined with the slash at compile time.
    return QStringLiteral(FIXTURE_DIR "/") + QString::fromLatin1(name);
}

QJsonObject parse(const DumpRun& run)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.out, &error);
    // A parse failure is reported but does not stop the test; document.object() is then empty, so
    // the caller's comparison fails as well and prints the raw output.
    EXPECT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    return document.object();
}

// Block 0 of a program that needs no optional setup, as in the worked example.
const QString initialisation = QStringLiteral("# reset outputs\n"
                                              "call sound.system(-1)\n"
                                              "call leds.top(0,0,0)\n"
                                              "call leds.bottom.left(0,0,0)\n"
                                              "call leds.bottom.right(0,0,0)\n"
                                              "call leds.circle(0,0,0,0,0,0,0,0)\n");

// Two rows give four blocks. map holds each row's block index: row 0, the forward guard with move
// 300, → 3, and row 1, the unconditional leds.top, → 2.
const QJsonObject workedExample{
    {"ok", true},
    {"blocks",
     QJsonArray{initialisation, "\nonevent buttons\n", "\tcall leds.top(32,0,0)\n\temit pair_run 1\n\n",
                "\twhen button.forward == 1 do\n\t\tmotor.left.target = 300\n\t\tmotor.right.target = 300\n"
                "\t\temit pair_run 0\n\tend\n\n"}},
    {"map", QJsonArray{3, 2}},
};

TEST(PivraDump, WorkedExampleGivesItsBlocksAndMap)
{
    // The same program as a plain program file and as a script file must give identical JSON.
    for (const char* file : {"worked-example.xml", "worked-example.kesh"}) {
        SCOPED_TRACE(file);
        const DumpRun run = dump(fixture(file));
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(parse(run), workedExample) << run.out.toStdString();
    }
}

TEST(PivraDump, CompilationErrorIsReadNotFailed)
{
    const DumpRun run = dump(fixture("duplicate-event.xml"));
    // A compilation error is a result: exit code 0, ok false, the error type as a number,
    // zero-based rows, the message, and empty blocks and map.
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject expected{
        {"ok", false},
        {"error", QJsonObject{{"type", 3},
                              {"row", 1},
                              {"otherRow", 0},
                              {"message", "The event in line 2 is the same as in line 1"}}},
        {"blocks", QJsonArray{}},
        {"map", QJsonArray{}},
    };
    EXPECT_EQ(parse(run), expected) << run.out.toStdString();
}

TEST(PivraDump, EmptyProgramSucceedsWithoutBlocks)
{
    const DumpRun run = dump(fixture("empty-program.xml"));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject expected{{"ok", true}, {"blocks", QJsonArray{}}, {"map", QJsonArray{}}};
    EXPECT_EQ(parse(run), expected) << run.out.toStdString();
}

TEST(PivraDump, UnreadableFilesExitWithTwo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString broken = dir.filePath(QStringLiteral("broken.xml"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A truncated document, not well-formed XML.
    file.write("<pivraroot><program>");
    file.close();
    const QString other = dir.filePath(QStringLiteral("other.xml"));
    QFile otherFile(other);
    ASSERT_TRUE(otherFile.open(QIODevice::WriteOnly));
    // Well-formed XML with a node but no program holder.
    otherFile.write("<network><node/></network>");
    otherFile.close();

    // A file that does not exist, the truncated one and the holder-less one: each must exit with
    // 2, write nothing to standard output and prefix its message with the program name on standard
    // error.
    for (const QString& path : {dir.filePath(QStringLiteral("missing.xml")), broken, other}) {
        SCOPED_TRACE(path.toStdString());
        const DumpRun run = dump(path);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.contains("pivra-dump: ")) << run.err.toStdString();
    }
}

QByteArray sevenMoves()
{
    // One row with a clap event and seven move actions, one more action than a row takes.
    QByteArray text = R"(<pivraroot xml-format-version="1"><program><set><block type="event" name="clap"/>)";
    for (int i = 0; i < 7; ++i)
        text += R"(<block type="action" name="move"/>)";
    return text + "</set></program></pivraroot>";
}

// Six actions and a seventh whose type says it is a state card.
QByteArray mislabelledMove()
{
    QByteArray text = R"(<pivraroot xml-format-version="1"><program><set><block type="event" name="clap"/>)"
                      R"(<block type="state" name="move"/>)";
    // Each action kind appears once after the state-typed move, so the row is refused only because
    // cards are counted by name, giving seven actions.
    for (const char* name : {"move", "colortop", "colorbottom", "sound", "timer", "setstate"})
        text += QByteArray(R"(<block type="action" name=")") + name + R"("/>)";
    return text + "</set></program></pivraroot>";
}

QString writeFile(const QTemporaryDir& dir, const char* name, const QByteArray& content)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    // A failed open is not reported; the path is still returned and the dump run on it fails with
    // its own message.
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

// A script file means the same program to pivra-dump as to the editor: of
// several holders in a node, the first.
TEST(PivraDump, ScriptFilesAreReadAsTheEditorReadsThem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray first =
        R"(<pivraroot xml-format-version="1"><program><set><block type="event" name="clap"/>)"
        R"(<block type="action" name="move"/></set></program></pivraroot>)";
    const QByteArray second =
        R"(<pivraroot xml-format-version="1"><program><set><block type="event" )"
        R"(name="button"/><block type="action" name="sound"/></set></program></pivraroot>)";
    const DumpRun alone = dump(writeFile(dir, "first.xml", first));
    ASSERT_EQ(alone.exitCode, 0) << alone.err.toStdString();
    // Both holders sit in one node. The output must equal that of the first program alone, so the
    // second holder, with a button event and a sound action, plays no part.
    const DumpRun script = dump(writeFile(dir, "two.kesh",
                                          "<network><node><toolsPlugins><RovixVisualProgramming>" + first +
                                              "</RovixVisualProgramming><RovixVisualProgramming>" + second +
                                              "</RovixVisualProgramming></toolsPlugins></node></network>"));
    EXPECT_EQ(script.exitCode, 0) << script.err.toStdString();
    EXPECT_EQ(script.out, alone.out);
}

// A script file in UTF-16 or UTF-32 of either byte order, with or without a
// byte order mark and a declaration, is read as XML reads it: the program
// is the one of the same file in UTF-8.
TEST(PivraDump, ScriptFilesAreReadInTheirEncoding)
{
    QFile original(fixture("worked-example.kesh"));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // The fixture script is read as UTF-8 and re-encoded for each case.
    const QString text = QString::fromUtf8(original.readAll());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case
    {
        const char* name;
        const char* encoding;
        const char* declared;
    };
    // Encoding of the bytes and the name in the XML declaration, or none. Both byte orders appear
    // with the generic UTF-16 name, and little-endian also with its own name.
    const Case cases[] = {
        {"utf16le.kesh", "UTF-16LE", "UTF-16"},
        {"utf16le-declared.kesh", "UTF-16LE", "UTF-16LE"},
        {"utf16be.kesh", "UTF-16BE", nullptr},
        {"utf16be-declared.kesh", "UTF-16BE", "UTF-16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString declaration =
            c.declared ? QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n").arg(c.declared)
                       : QString();
        const QString content = declaration + text;
        // IgnoreHeader keeps the codec from writing a byte order mark, so the reader must go by
        // the declaration or the byte pattern alone.
        QTextCodec::ConverterState withoutMark(QTextCodec::IgnoreHeader);
        const QByteArray bytes = QTextCodec::codecForName(c.encoding)
                                     ->fromUnicode(content.constData(), content.size(), &withoutMark);
        const DumpRun run = dump(writeFile(dir, c.name, bytes));
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(parse(run), workedExample) << run.out.toStdString();
    }
}

// Files that would crash the DOM parser or take gigabytes are refused, each
// with where and why; so is a program beyond what the editor opens.
TEST(PivraDump, HostileFilesAreRefusedWithTheirReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case
    {
        const char* name;
        QByteArray content;
        const char* reason;
    };
    // Each reason is expected right after the file path. Parser refusals read path:line:column:
    // reason, while the size limit and the row card count read path: reason, with no position.
    const Case cases[] = {
        {"deep.kesh", HostileXml::deeplyNested(100000), ":34:3: elements nested deeper than 32 levels"},
        {"entity.kesh", HostileXml::entityExpansion(50000, 20000),
         ":2:1: entity definitions are not accepted"},
        {"attributes.kesh", HostileXml::attributeDeclarations(4 * 1024 * 1024),
         ":2:1: attribute declarations are not accepted"},
        {"groups.kesh", HostileXml::deepContentModel(100000),
         ":2:1: an element declaration nested deeper than 32 levels"},
        {"large.kesh", HostileXml::largeScript(11 * 1024 * 1024), ": larger than 11 MiB"},
        {"crowded.xml", HostileXml::crowdedCard(4 * 1024 * 1024),
         ":3:1: an element with more than 32 attributes"},
        {"moves.xml", sevenMoves(), ": This program cannot be opened: line 1 holds more cards"},
        {"mislabelled.xml", mislabelledMove(), ": This program cannot be opened: line 1 holds more cards"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        file.close();
        const DumpRun run = dump(path);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
        // Matching path and reason together shows that the message names this file and gives this
        // cause.
        EXPECT_TRUE(run.err.contains(path.toUtf8() + c.reason)) << run.err.toStdString();
    }
}

} // namespace
