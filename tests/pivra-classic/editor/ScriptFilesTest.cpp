/*
 * Saves and opens .kesh script files through the editor window, with saveAnswer and openAnswer
 * standing as the file dialogs' answers and the warnings list holding what was reported. Tests
 * save a program, then read the bytes back or reopen the file. They check the file name kept in
 * QSettings, the title, the modified flag and the exact warning texts. Refused files must leave
 * the open program and file name unchanged: malformed, hostile, too large, wrongly encoded or
 * unreadable. The largest-program test also runs the pivra-dump tool on the saved file.
 */
#include "WindowFixture.h"

#include "EditorDialogs.h"
#include "HostileXml.h"
#include "KeshEditor.h"
#include "ProgramBounds.h"
#include "RovixVisualProgramming.h"
#include "Scene.h"
#include "XmlInput.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <QTimer>

#include <sys/stat.h>

#include <cerrno>

using namespace tovra;

namespace {

// Returns the whole file, or an empty array when it cannot be opened, so a missing file reads as
// empty instead of stopping the test here.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE inside a void helper returns only from this helper on failure; the calling test goes
// on with the failure recorded.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// QSettings key for the last opened or saved file name; tests compare it to see that a refused
// open or a failed save left it alone.
const QString kFileNameKey = QStringLiteral("RovixPivraClassic/fileName");

// The action cards with their longest values: the motors backwards at
// full speed, every colour at its brightest, six long notes (none of them a
// rest), the longest timer, and every state set.
const QString kMoveCard =
    QStringLiteral("<block type=\"action\" name=\"move\" value0=\"-500\" value1=\"-500\"/>");
const QString kColorTopCard =
    QStringLiteral("<block type=\"action\" name=\"colortop\" value0=\"32\" value1=\"32\" value2=\"32\"/>");
const QString kColorBottomCard =
    QStringLiteral("<block type=\"action\" name=\"colorbottom\" value0=\"32\" value1=\"32\" value2=\"32\"/>");
const QString kSoundCard =
    QStringLiteral("<block type=\"action\" name=\"sound\" value0=\"516\" value1=\"516\" "
                   "value2=\"516\" value3=\"516\" value4=\"516\" value5=\"516\"/>");
const QString kTimerCard = QStringLiteral("<block type=\"action\" name=\"timer\" value0=\"4000\"/>");
const QString kSetStateCard = QStringLiteral(
    "<block type=\"action\" name=\"setstate\" value0=\"1\" value1=\"1\" value2=\"1\" value3=\"1\"/>");

// A row of the largest event and state cards in the file and in the code
// made of them, a proximity event with every sensor between two thresholds
// of four digits and a state card that tests every state, with `actions`.
// Row `i` has thresholds of its own, so that the program compiles.
QString largestRow(int i, const QStringList& actions)
{
    // Seven sensor values all set to 3, then the two thresholds in value7 and value8.
    QString row = QStringLiteral("<set><block type=\"event\" name=\"prox\"");
    for (int sensor = 0; sensor < 7; ++sensor)
        row += QStringLiteral(" value%1=\"3\"").arg(sensor);
    // Example: row 0 gets 1000 and 4000, row 5 gets 1005 and 4000, and row 3001 wraps to 1000 and
    // 3999.
    row += QStringLiteral(" value7=\"%1\" value8=\"%2\"/>").arg(1000 + i % 3001).arg(4000 - i / 3001);
    row += QStringLiteral("<block type=\"state\" name=\"statefilter\" value0=\"1\" value1=\"1\" value2=\"1\" "
                          "value3=\"1\"/>");
    // Action cards follow the event and state cards with no separator.
    return row + actions.join(QString()) + QStringLiteral("</set>");
}

QDomDocument largestProgram(int rows, const QStringList& actions)
{
    // Wraps the rows in the pivraroot and program elements that loadFromDom reads, with
    // advanced_mode set.
    QString text = QStringLiteral("<!DOCTYPE tool-plugin-data><pivraroot xml-format-version=\"1\">"
                                  "<program advanced_mode=\"1\">");
    for (int i = 0; i < rows; ++i)
        text += largestRow(i, actions);
    QDomDocument document;
    document.setContent(text + QStringLiteral("</program></pivraroot>"));
    return document;
}

} // namespace

using ScriptFiles = WindowFixture;

TEST_F(ScriptFiles, SavedProgramReopensWithTheRobotsEventsInTheFile)
{
    makeReady();
    editProgram();
    // The card layout and code recorded here must come back unchanged from the reopened file
    // below.
    const QString program = editingWidget()->saveToDom().toString();
    editProgram();
    const QString code = codeView()->toPlainText();

    // The answer has no suffix, so the save adds .kesh; the opened name, the settings key and the
    // title all use the suffixed path.
    saveAnswer = dir.filePath("prog");
    ASSERT_TRUE(window->saveFile(false));
    const QString path = dir.filePath("prog.kesh");
    EXPECT_EQ(window->openedFileName(), path);
    EXPECT_EQ(QSettings().value(kFileNameKey).toString(), path);
    EXPECT_FALSE(editingWidget()->isModified());
    EXPECT_EQ(window->windowTitle(), "prog.kesh  on R1 - Rovix Visual Programming Language");

    const QByteArray bytes = contentOf(path);
    // The file carries the robot's event declarations with their sizes and the node id; only the
    // first 20 bytes of the XML-escaped code are matched.
    EXPECT_TRUE(bytes.contains("<event name=\"pair_run\" size=\"1\"/>"));
    EXPECT_TRUE(bytes.contains("<event name=\"debug_log\" size=\"14\"/>"));
    EXPECT_TRUE(bytes.contains("nodeId=\"{6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70}\""));
    EXPECT_TRUE(bytes.contains(code.toHtmlEscaped().toUtf8().left(20)));

    // A later plain save asks nothing.
    dialogStarts.clear();
    editProgram();
    ASSERT_TRUE(window->saveFile(false));
    // With a file already open, saveFile(false) writes there without starting the dialog, so
    // dialogStarts stays empty.
    EXPECT_TRUE(dialogStarts.isEmpty());

    // newFile clears the opened name, and closeFile empties the widget, so the DOM compared below
    // must come from the reopened file.
    window->newFile();
    EXPECT_TRUE(window->openedFileName().isEmpty());
    editingWidget()->closeFile();
    openAnswer = path;
    window->openFile();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    EXPECT_EQ(window->openedFileName(), path);
    EXPECT_EQ(editingWidget()->saveToDom().toString(), program);
    EXPECT_EQ(codeView()->toPlainText(), code);
}

TEST_F(ScriptFiles, UnwritablePathKeepsTheModifiedProgramAndTheFileName)
{
    makeReady();
    editProgram();
    saveAnswer = dir.filePath("first.kesh");
    ASSERT_TRUE(window->saveFile(false));
    editProgram();

    // A directory at the target path makes the write fail with the system's reason.
    QDir(dir.path()).mkdir("taken.kesh");
    saveAnswer = dir.filePath("taken.kesh");
    // On failure the program stays modified, and both the opened name and the stored setting keep
    // first.kesh; exactly one warning names the failed path.
    EXPECT_FALSE(window->saveFile(true));
    EXPECT_TRUE(editingWidget()->isModified());
    EXPECT_EQ(window->openedFileName(), dir.filePath("first.kesh"));
    EXPECT_EQ(QSettings().value(kFileNameKey).toString(), dir.filePath("first.kesh"));
    EXPECT_EQ(warnings, QStringList{"Saving: The script could not be saved to " + dir.filePath("taken.kesh") +
                                    ": Filename refers to a directory"});
    // The title shows the still-open file with the [modified] mark.
    EXPECT_EQ(window->windowTitle(), "first.kesh [modified]  on R1 - Rovix Visual Programming Language");
}

// Saving marks the program saved before the file is written: a failure must
// leave the title on the file still open, whether there were changes or not.
TEST_F(ScriptFiles, FailedSaveAsOfAnUnchangedProgramKeepsTheOpenFileInTheTitle)
{
    makeReady();
    editProgram();
    saveAnswer = dir.filePath("first.kesh");
    ASSERT_TRUE(window->saveFile(false));
    ASSERT_FALSE(editingWidget()->isModified());

    QDir(dir.path()).mkdir("taken.kesh");
    saveAnswer = dir.filePath("taken.kesh");
    EXPECT_FALSE(window->saveFile(true));
    // The unchanged program stays unmodified, and the title still names first.kesh, not the failed
    // taken.kesh.
    EXPECT_FALSE(editingWidget()->isModified());
    EXPECT_EQ(window->openedFileName(), dir.filePath("first.kesh"));
    EXPECT_EQ(window->windowTitle(), "first.kesh  on R1 - Rovix Visual Programming Language");
}

TEST_F(ScriptFiles, FailedFirstSaveNamesThePathThatFailed)
{
    makeReady();
    editProgram();
    QDir(dir.path()).mkdir("taken.kesh");
    // The answer taken gets the suffix and meets the directory taken.kesh; the warning names that
    // suffixed path, and no file name is kept.
    saveAnswer = dir.filePath("taken");
    EXPECT_FALSE(window->saveFile(false));
    EXPECT_TRUE(window->openedFileName().isEmpty());
    EXPECT_TRUE(editingWidget()->isModified());
    EXPECT_EQ(warnings, QStringList{"Saving: The script could not be saved to " + dir.filePath("taken.kesh") +
                                    ": Filename refers to a directory"});
}

TEST_F(ScriptFiles, SuffixIsAddedWhenTheFileNameHasNone)
{
    makeReady();
    editProgram();
    // A dot in a parent folder's name must not count as a suffix: prog still gets .kesh, and no
    // file named prog is left.
    ASSERT_TRUE(QDir(dir.path()).mkdir("jean.dupont"));
    saveAnswer = dir.filePath("jean.dupont/prog");
    ASSERT_TRUE(window->saveFile(false));
    EXPECT_EQ(window->openedFileName(), dir.filePath("jean.dupont/prog.kesh"));
    EXPECT_TRUE(QFileInfo(dir.filePath("jean.dupont/prog.kesh")).isFile());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("jean.dupont/prog")));
}

// The code view keeps the last code that compiled, greyed; the file must not
// pair it with cards that say something else.
TEST_F(ScriptFiles, ProgramThatDoesNotCompileIsSavedWithoutCode)
{
    makeReady();
    editProgram();
    // Adding a clap event makes compilation fail while the code view still shows the earlier code.
    editingWidget()->getScene()->addEvent("clap");
    ASSERT_FALSE(editingWidget()->getScene()->compilationResult.isSuccessful());
    ASSERT_FALSE(codeView()->toPlainText().isEmpty());

    saveAnswer = dir.filePath("unfinished.kesh");
    ASSERT_TRUE(window->saveFile(false));
    QDomDocument saved;
    ASSERT_TRUE(saved.setContent(contentOf(dir.filePath("unfinished.kesh"))));
    // The node element's first text child is the code, which must be empty for a program that does
    // not compile.
    const QDomElement node = saved.documentElement().firstChildElement("node");
    EXPECT_EQ(node.firstChild().toText().data(), "");
    // All five rows are still saved under toolsPlugins, RovixVisualProgramming, pivraroot and
    // program.
    EXPECT_EQ(node.firstChildElement("toolsPlugins")
                  .firstChildElement("RovixVisualProgramming")
                  .firstChildElement("pivraroot")
                  .firstChildElement("program")
                  .elementsByTagName("set")
                  .size(),
              5);

    // Completed, it compiles and its code is saved with it.
    editingWidget()->getScene()->addAction("move");
    // With the move action added, the program compiles again.
    ASSERT_TRUE(editingWidget()->getScene()->compilationResult.isSuccessful());
    ASSERT_TRUE(window->saveFile(false));
    const QString code = codeView()->toPlainText();
    // The emit line shows the code view holds the new code before it is compared with the file.
    ASSERT_TRUE(code.contains("emit pair_run 3"));
    ASSERT_TRUE(saved.setContent(contentOf(dir.filePath("unfinished.kesh"))));
    EXPECT_EQ(saved.documentElement().firstChildElement("node").firstChild().toText().data(), code);
}

TEST_F(ScriptFiles, CancelledDialogsChangeNothing)
{
    makeReady();
    editProgram();
    saveAnswer = dir.filePath("kept.kesh");
    ASSERT_TRUE(window->saveFile(false));

    // An empty answer acts as a cancelled dialog; it starts at the open file's path, and nothing
    // changes.
    saveAnswer.clear();
    dialogStarts.clear();
    EXPECT_FALSE(window->saveFile(true));
    EXPECT_EQ(dialogStarts, QStringList{dir.filePath("kept.kesh")});
    EXPECT_EQ(window->openedFileName(), dir.filePath("kept.kesh"));

    // An empty open answer also cancels, keeping the open file and giving no warning.
    openAnswer.clear();
    window->openFile();
    EXPECT_EQ(window->openedFileName(), dir.filePath("kept.kesh"));
    EXPECT_TRUE(warnings.isEmpty());
}

TEST_F(ScriptFiles, FilesWithoutAProgramAreRefusedWithAWarning)
{
    makeReady();
    editProgram();
    saveAnswer = dir.filePath("kept.kesh");
    ASSERT_TRUE(window->saveFile(false));
    const QString program = editingWidget()->saveToDom().toString();

    // bad.kesh has a closing tag that does not match, and empty.kesh is valid XML with no Rovix
    // Pivra data; each gives its own warning.
    writeFile(dir.filePath("bad.kesh"), "<network>\n<node>\n</nod>\n");
    writeFile(dir.filePath("empty.kesh"),
              "<!DOCTYPE kesh-source>\n<network>\n<node>code</node>\n</network>\n");
    openAnswer = dir.filePath("bad.kesh");
    window->openFile();
    openAnswer = dir.filePath("empty.kesh");
    window->openFile();

    ASSERT_EQ(warnings.size(), 2);
    EXPECT_TRUE(warnings[0].startsWith("Loading: Error in XML source file: ")) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].contains(" at line 3, column ")) << warnings[0].toStdString();
    EXPECT_EQ(warnings[1], "Loading: No Rovix Pivra data were found in the script file, file ignored.");
    // Neither refused file replaces the open name, the stored setting or the program.
    EXPECT_EQ(window->openedFileName(), dir.filePath("kept.kesh"));
    EXPECT_EQ(QSettings().value(kFileNameKey).toString(), dir.filePath("kept.kesh"));
    EXPECT_EQ(editingWidget()->saveToDom().toString(), program);
}

TEST_F(ScriptFiles, HostileFilesAreRefusedWithAMessageAndLoseNothing)
{
    using Velkor::RovixPivra::XmlInput;
    makeReady();
    editProgram();
    saveAnswer = dir.filePath("kept.kesh");
    ASSERT_TRUE(window->saveFile(false));
    const QString program = editingWidget()->saveToDom().toString();

    // HostileXml builds three files that cross the reader's limits on nesting depth, entity
    // definitions and size.
    writeFile(dir.filePath("deep.kesh"), HostileXml::deeplyNested(100000));
    writeFile(dir.filePath("entity.kesh"), HostileXml::entityExpansion(50000, 20000));
    writeFile(dir.filePath("large.kesh"), HostileXml::largeScript(XmlInput::kMaxBytes));
    for (const char* name : {"deep.kesh", "entity.kesh", "large.kesh"}) {
        openAnswer = dir.filePath(name);
        window->openFile();
    }

    ASSERT_EQ(warnings.size(), 3) << warnings.join('\n').toStdString();
    // The depth warning names XmlInput::kMaxDepth and puts the error at line kMaxDepth + 2, column
    // 3, so changing the limit moves both.
    EXPECT_EQ(warnings[0].toStdString(),
              QStringLiteral("Loading: Error in XML source file: elements nested deeper than %1 "
                             "levels at line %2, column 3")
                  .arg(XmlInput::kMaxDepth)
                  .arg(XmlInput::kMaxDepth + 2)
                  .toStdString());
    // Entity definitions are refused where they stand; only the start of the warning is compared.
    EXPECT_TRUE(
        warnings[1].startsWith("Loading: Error in XML source file: entity definitions are not accepted "
                               "at line 2, column 1"))
        << warnings[1].toStdString();
    // The size warning names the path and gives no line or column.
    EXPECT_EQ(warnings[2].toStdString(),
              QStringLiteral(
                  "Loading: The file %1 is larger than 11 MiB, more than any script needs; file ignored.")
                  .arg(dir.filePath("large.kesh"))
                  .toStdString());
    // None of the three replaces the open file, the setting or the program.
    EXPECT_EQ(window->openedFileName(), dir.filePath("kept.kesh"));
    EXPECT_EQ(QSettings().value(kFileNameKey).toString(), dir.filePath("kept.kesh"));
    EXPECT_EQ(editingWidget()->saveToDom().toString(), program);
}

// A program of as many of the largest rows as the editor holds saves to a
// file that the editor and pivra-dump open again: the largest row the
// palette makes, and the largest the reader accepts, six action cards of the
// kind whose card and code take the most bytes.
TEST_F(ScriptFiles, TheLargestProgramSavedOpensAgainInBothReaders)
{
    using Velkor::RovixPivra::ProgramBounds;
    using Velkor::RovixPivra::XmlInput;
    // Each case pairs a name, used for the trace and the recorded property, with the six action
    // cards put on every row.
    struct Case
    {
        const char* name;
        QStringList actions;
    };
    const Case cases[] = {
        {"six_different_cards",
         {kMoveCard, kColorTopCard, kColorBottomCard, kSoundCard, kTimerCard, kSetStateCard}},
        {"six_sound_cards", {kSoundCard, kSoundCard, kSoundCard, kSoundCard, kSoundCard, kSoundCard}},
    };
    makeReady();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        warnings.clear();
        // The program is loaded straight into the widget at ProgramBounds::maxRows rows and must
        // compile, which the distinct row thresholds allow.
        ASSERT_TRUE(editingWidget()->loadFromDom(largestProgram(ProgramBounds::maxRows, c.actions), false));
        ASSERT_TRUE(editingWidget()->getScene()->compilationResult.isSuccessful());
        const QString program = editingWidget()->saveToDom().toString();
        const QString path = dir.filePath(QString::fromLatin1(c.name) + ".kesh");
        saveAnswer = path;
        // saveFile(true) goes through the save dialog, answered with this case's path.
        ASSERT_TRUE(window->saveFile(true));
        const qint64 size = QFileInfo(path).size();
        // The saved size goes into the test report and is then held to the reader's budget: rows
        // times the largest row, plus the head.
        RecordProperty(std::string(c.name) + "_saved_bytes", QString::number(size).toStdString());
        EXPECT_LE(size, XmlInput::kMaxProgramRows * XmlInput::kMaxRowBytes + XmlInput::kMaxHeadBytes);

        // The widget is emptied before the open, so the DOM compared below comes from the file.
        editingWidget()->closeFile();
        openAnswer = path;
        window->openFile();
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
        EXPECT_EQ(window->openedFileName(), path);
        EXPECT_TRUE(editingWidget()->saveToDom().toString() == program);

        QProcess dump;
        // PIVRA_DUMP is the tool's path from a build definition; the tool must read the same file
        // within 60 s and exit normally with status 0, its stderr shown on failure.
        dump.start(QStringLiteral(PIVRA_DUMP), {path});
        ASSERT_TRUE(dump.waitForFinished(60000));
        EXPECT_EQ(dump.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(dump.exitCode(), 0) << dump.readAllStandardError().toStdString();
        editingWidget()->closeFile();
    }
}

// A script is read in the encoding it is written in, as the one the editor
// wrote in UTF-8; one whose encoding the editor does not know, or with
// bytes not valid in its encoding, is refused with the reason and where the
// name or the bytes stand, and the program stays.
TEST_F(ScriptFiles, ScriptsOpenInTheEncodingTheyAreWrittenIn)
{
    makeReady();
    editProgram();
    saveAnswer = dir.filePath("written.kesh");
    ASSERT_TRUE(window->saveFile(false));
    const QString program = editingWidget()->saveToDom().toString();
    const QString text = QString::fromUtf8(contentOf(dir.filePath("written.kesh")));
    // Builds a UTF-16 big-endian copy: the FE FF byte order mark, then each code unit with the
    // high byte first.
    QByteArray utf16("\xfe\xff");
    for (const QChar unit : text)
        utf16.append(char(unit.unicode() >> 8)).append(char(unit.unicode() & 0xff));
    writeFile(dir.filePath("utf-16.kesh"), utf16);
    // An XML declaration naming an encoding that does not exist, followed by the saved text.
    writeFile(dir.filePath("unknown.kesh"),
              "<?xml version=\"1.0\" encoding=\"x-no-such-encoding\"?>\n" + text.toUtf8());
    writeFile(dir.filePath("latin-1.kesh"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- Zo\xeb -->\n" + text.toUtf8());

    // The UTF-16 copy opens with no warning and yields the same program as the UTF-8 file the
    // editor wrote.
    editingWidget()->closeFile();
    openAnswer = dir.filePath("utf-16.kesh");
    window->openFile();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    EXPECT_EQ(window->openedFileName().toStdString(), dir.filePath("utf-16.kesh").toStdString());
    EXPECT_EQ(editingWidget()->saveToDom().toString().toStdString(), program.toStdString());

    openAnswer = dir.filePath("unknown.kesh");
    window->openFile();
    openAnswer = dir.filePath("latin-1.kesh");
    window->openFile();
    // Both refusals give the reason with a line and column, and the UTF-16 file stays open.
    EXPECT_EQ(warnings.join('\n').toStdString(),
              "Loading: Error in XML source file: encoding x-no-such-encoding is not supported at line 1, "
              "column 31\nLoading: Error in XML source file: bytes not valid in encoding UTF-8 at line 2, "
              "column 8");
    EXPECT_EQ(window->openedFileName().toStdString(), dir.filePath("utf-16.kesh").toStdString());
    EXPECT_EQ(editingWidget()->saveToDom().toString().toStdString(), program.toStdString());
}

// Folders, sockets and pipes cannot be read as scripts, even by the
// superuser; a pipe without a writer is not even waited for.
TEST_F(ScriptFiles, FilesThatCannotBeReadAreNamedWithTheReason)
{
    makeReady();
    editProgram();
    saveAnswer = dir.filePath("kept.kesh");
    ASSERT_TRUE(window->saveFile(false));
    const QString program = editingWidget()->saveToDom().toString();

    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.kesh"));
    QLocalServer socket;
    ASSERT_TRUE(socket.listen(dir.filePath("socket.kesh")));
    // A folder, a listening local socket and a named pipe with no writer each sit at a .kesh path;
    // mkfifo returns 0 on success.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe.kesh")).constData(), 0600), 0);
    struct Case
    {
        const char* name;
        QString reason;
    };
    // The missing file's reason is the system's text for ENOENT, so it follows the platform's
    // wording.
    QVector<Case> cases{{"folder.kesh", "it is a folder"},
                        {"socket.kesh", "it is not a regular file"},
                        {"pipe.kesh", "it is not a regular file"},
                        {"missing.kesh", qt_error_string(ENOENT)}};
    // Permissions hold only for other users than the superuser.
    writeFile(dir.filePath("locked.kesh"), "<network/>");
    QFile locked(dir.filePath("locked.kesh"));
    ASSERT_TRUE(locked.setPermissions({}));
    // The locked case is added only when this process really cannot open the file; its reason is
    // the system's EACCES text.
    if (!locked.open(QIODevice::ReadOnly))
        cases.append({"locked.kesh", qt_error_string(EACCES)});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        warnings.clear();
        openAnswer = dir.filePath(c.name);
        window->openFile();
        // Each case gives one warning naming the path and reason, and leaves the open file and
        // program as they were.
        EXPECT_EQ(warnings, QStringList{"Loading: The file " + dir.filePath(c.name) +
                                        " could not be read: " + c.reason + "."});
        EXPECT_EQ(window->openedFileName(), dir.filePath("kept.kesh"));
        EXPECT_EQ(editingWidget()->saveToDom().toString(), program);
    }
}

// Paths and the system's reasons are shown as they are, never as markup.
TEST_F(ScriptFiles, WarningsShowPathsAsText)
{
    makeReady();
    editProgram();
    saveAnswer = dir.filePath("kept.kesh");
    ASSERT_TRUE(window->saveFile(false));

    // The real warning boxes, with the fixture's answers to the file dialogs.
    Velkor::EditorDialogs::replace(
        {[this](const QString&) { return saveAnswer; }, [this](const QString&) { return openAnswer; }, {}});
    QStringList shown;
    QTimer answer;
    // Every 10 ms the timer looks for a modal box, records its text, checks that the box shows
    // plain text so tags in paths are not rendered, and closes it with Ok.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown << box->text();
            EXPECT_EQ(box->textFormat(), Qt::PlainText) << box->text().toStdString();
            box->done(QMessageBox::Ok);
        }
    });
    answer.start(10);

    // The slash in </font> makes part of this name a folder that does not exist, so the save fails
    // and its message must show the tags literally.
    const QString red = dir.filePath("<font color=red size=6>BIG RED</font>.kesh");
    saveAnswer = red;
    EXPECT_FALSE(window->saveFile(true));
    const QString link = dir.filePath("<a href=smb:evil.example>Open the teacher's help.kesh");
    {
        QFile large(link);
        ASSERT_TRUE(large.open(QIODevice::WriteOnly));
        // The file is made one byte larger than XmlInput::kMaxBytes, so opening it gives the size
        // warning with the unclosed tag in its path.
        ASSERT_TRUE(large.resize(Velkor::RovixPivra::XmlInput::kMaxBytes + 1));
    }
    openAnswer = link;
    window->openFile();
    // A folder with a bold tag in its name gives the folder warning.
    const QString folder = dir.filePath("<b>folder.kesh");
    ASSERT_TRUE(QDir().mkdir(folder));
    openAnswer = folder;
    window->openFile();

    // Three boxes, each quoting its path verbatim, and the title still names kept.kesh.
    ASSERT_EQ(shown.size(), 3);
    EXPECT_TRUE(shown[0].startsWith("The script could not be saved to " + red + ": "))
        << shown[0].toStdString();
    EXPECT_EQ(shown[1],
              "The file " + link + " is larger than 11 MiB, more than any script needs; file ignored.");
    EXPECT_EQ(shown[2], "The file " + folder + " could not be read: it is a folder.");
    EXPECT_EQ(window->windowTitle(), "kept.kesh  on R1 - Rovix Visual Programming Language");
}

TEST_F(ScriptFiles, SavedWithoutARobotStillOpens)
{
    makeReady();
    editProgram();
    // The Busy report lets the robot go, so the file is saved with no robot attached.
    report(kRobot, fb::NodeStatus_Busy);
    saveAnswer = dir.filePath("loose");
    ASSERT_TRUE(window->saveFile(false));
    const QByteArray bytes = contentOf(dir.filePath("loose.kesh"));
    // The node element still starts its own line after the declarations.
    EXPECT_TRUE(bytes.contains("\n<node>")) << bytes.constData();
    // The code emits these events: whoever compiles it needs them declared.
    EXPECT_TRUE(bytes.contains("<network>\n<event name=\"pair_run\" size=\"1\"/>\n"
                               "<event name=\"debug_log\" size=\"14\"/>\n<node>"))
        << bytes.constData();

    editingWidget()->closeFile();
    openAnswer = dir.filePath("loose.kesh");
    window->openFile();
    // The file saved without a robot reopens with no warning and becomes the open file.
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_EQ(window->openedFileName(), dir.filePath("loose.kesh"));
}
