// What the window shows, and what "Load & Run" sends, follows the program on
// screen: after a failed compilation, a cancelled Open and any file opened.

#include "WindowFixture.h"

#include "BlockButton.h"
#include "KeshEditor.h"
#include "LoadWarning.h"
#include "PeerMessages.h"
#include "RovixVisualProgramming.h"
#include "Scene.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace tovra;
using Velkor::RovixPivra::LoadWarning;

namespace {

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A script file whose visual program holder carries `visualProgram`.
QByteArray script(const QByteArray& visualProgram)
{
    return "<!DOCTYPE kesh-source>\n<network>\n<node>onevent old\n<toolsPlugins><RovixVisualProgramming>" +
           visualProgram + "</RovixVisualProgramming></toolsPlugins></node>\n</network>\n";
}

// Clicks `button` of the next message box once it runs its event loop.
void answerNextMessageBox(QMessageBox::StandardButton button)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll->deleteLater();
        poll->stop();
        box->button(button)->click();
    });
    poll->start(10);
}

} // namespace

class LoadedProgram : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        LoadWarning::setHandler(
            [this](const QString& title, const QString& text) { warnings << title + ": " + text; });
    }
    void TearDown() override
    {
        LoadWarning::setHandler({});
        WindowFixture::TearDown();
    }

    QPushButton* runButton() const { return window->findChild<QPushButton*>(QStringLiteral("play")); }

    void clickPalette(const QString& name) const
    {
        for (auto* button : window->findChildren<Velkor::RovixPivra::BlockButton*>())
            if (button->getName() == name)
                button->click();
    }

    // Presses "Load & Run" and returns the program text the robot was sent,
    // or "(nothing)" when nothing was sent.
    QString pressRun()
    {
        peer->clearFrames();
        QTest::mouseClick(runButton(), Qt::LeftButton);
        waitUntil([&] { return !sent(fb::AnyMessage_CompileAndLoadCodeOnVM).isEmpty(); }, 1000);
        const auto loads = sent(fb::AnyMessage_CompileAndLoadCodeOnVM);
        if (loads.isEmpty())
            return QStringLiteral("(nothing)");
        return QString::fromStdString(loads.last().table<fb::CompileAndLoadCodeOnVM>()->program()->str());
    }

    QString rows() const { return editingWidget()->getScene()->toString(); }
};

TEST_F(LoadedProgram, RunStaysOffForAProgramThatDoesNotCompileWhateverIsReported)
{
    makeReady();
    editProgram();
    ASSERT_TRUE(runButton()->isEnabled());
    clickPalette(QStringLiteral("clap")); // the last row holds an event only
    ASSERT_FALSE(editingWidget()->getScene()->compilationResult.isSuccessful());
    ASSERT_FALSE(runButton()->isEnabled());
    ASSERT_FALSE(codeView()->isEnabled());

    report(kOther, fb::NodeStatus_Available, QStringLiteral("Red"));
    EXPECT_FALSE(runButton()->isEnabled());
    report(kRobot, fb::NodeStatus_Ready);
    EXPECT_FALSE(runButton()->isEnabled());
    EXPECT_EQ(pressRun(), "(nothing)");

    clickPalette(QStringLiteral("sound")); // completes the last row
    ASSERT_TRUE(runButton()->isEnabled());
    EXPECT_EQ(pressRun(), codeView()->toPlainText());
}

TEST_F(LoadedProgram, OpenDiscardThenCancelChangesNothing)
{
    makeReady();
    editProgram();
    const QString code = codeView()->toPlainText();
    const QString before = rows();
    ASSERT_FALSE(code.isEmpty());

    openAnswer.clear();
    answerNextMessageBox(QMessageBox::Discard);
    window->openFile();
    EXPECT_EQ(dialogStarts.size(), 1);
    EXPECT_EQ(codeView()->toPlainText(), code);
    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(editingWidget()->isModified());
    EXPECT_EQ(pressRun(), code);
}

// After opening a file the code view and Load & Run follow its program,
// also when it has no rows, no program element, or does not compile.
TEST_F(LoadedProgram, OpenedFilesReplaceTheCodeOfThePreviousProgram)
{
    struct Case
    {
        const char* name;
        QByteArray visualProgram;
        bool compiles;
    };
    const Case cases[] = {
        {"no rows", R"(<pivraroot xml-format-version="1"><program advanced_mode="0"/></pivraroot>)", true},
        {"no program element", R"(<pivraroot xml-format-version="1"/>)", true},
        {"the same event twice",
         R"(<pivraroot xml-format-version="1"><program advanced_mode="0">)"
         R"(<set><block type="event" name="clap"/><block type="action" name="move"/></set>)"
         R"(<set><block type="event" name="clap"/><block type="action" name="sound"/></set>)"
         R"(</program></pivraroot>)",
         false},
    };
    makeReady();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editProgram();
        editingWidget()->saveToDom(); // nothing to ask before opening
        ASSERT_FALSE(codeView()->toPlainText().isEmpty());
        openAnswer = dir.filePath(QStringLiteral("opened.kesh"));
        writeFile(openAnswer, script(c.visualProgram));
        window->openFile();
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
        EXPECT_EQ(window->openedFileName(), openAnswer);
        EXPECT_EQ(codeView()->toPlainText(), QString());
        EXPECT_EQ(codeView()->isEnabled(), c.compiles);
        EXPECT_EQ(runButton()->isEnabled(), c.compiles);
        EXPECT_EQ(pressRun(), c.compiles ? QString() : QStringLiteral("(nothing)"));
    }
}

// Several holders in one node: the first is the program, as pivra-dump reads
// it too.
TEST_F(LoadedProgram, TheFirstHolderOfANodeIsItsProgram)
{
    makeReady();
    const QByteArray first =
        R"(<pivraroot xml-format-version="1"><program advanced_mode="0">)"
        R"(<set><block type="event" name="clap"/><block type="action" name="move"/></set></program></pivraroot>)";
    const QByteArray second =
        R"(<pivraroot xml-format-version="1"><program advanced_mode="0">)"
        R"(<set><block type="event" name="button"/><block type="action" name="sound"/></set></program></pivraroot>)";
    openAnswer = dir.filePath(QStringLiteral("two.kesh"));
    writeFile(openAnswer, script(first + "</RovixVisualProgramming><RovixVisualProgramming>" + second));
    window->openFile();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    EXPECT_TRUE(rows().contains(R"(name="clap")")) << rows().toStdString();
    EXPECT_FALSE(rows().contains(R"(name="button")")) << rows().toStdString();
}

TEST_F(LoadedProgram, FilesBeyondWhatARowHoldsAreRefusedAndLoseNothing)
{
    makeReady();
    editProgram();
    saveAnswer = dir.filePath(QStringLiteral("kept.kesh"));
    ASSERT_TRUE(window->saveFile(false));
    editProgram();
    const QString code = codeView()->toPlainText();
    const QString before = rows();

    QByteArray moves;
    for (int i = 0; i < 7; ++i)
        moves += R"(<block type="action" name="move"/>)";
    openAnswer = dir.filePath(QStringLiteral("moves.kesh"));
    writeFile(openAnswer, script(R"(<pivraroot xml-format-version="1"><program advanced_mode="0"><set>)"
                                 R"(<block type="event" name="clap"/>)" +
                                 moves + "</set></program></pivraroot>"));
    answerNextMessageBox(QMessageBox::Discard);
    window->openFile();

    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith("Loading: This program cannot be opened: line 1 holds more cards"))
        << warnings[0].toStdString();
    EXPECT_EQ(window->openedFileName(), saveAnswer);
    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(editingWidget()->isModified());
    EXPECT_EQ(codeView()->toPlainText(), code);
    EXPECT_EQ(pressRun(), code);
}

// Each warning about a card the editor cannot read names where the file
// holds it, as pivra-dump does for the same file; the cards of an older
// program, converted on reading, were never in the file and name no place.
TEST_F(LoadedProgram, LoadWarningsNameThePlaceInTheFile)
{
    struct Case
    {
        const char* name;
        QByteArray visualProgram;
        QString warning;
    };
    // The rows start on line 6 of the script file.
    const auto program = [](const QByteArray& version, const QByteArray& rows) {
        return "<pivraroot xml-format-version=\"" + version + "\">\n<program advanced_mode=\"0\">\n" + rows +
               "</program>\n</pivraroot>";
    };
    const QByteArray unknownCard = "<set><block type=\"event\" name=\"nosuch\"/></set>\n";
    const Case cases[] = {
        {"a card of no known name",
         program(
             "1",
             "<set><block type=\"event\" name=\"clap\"/><block type=\"action\" name=\"nosuch\"/></set>\n"),
         "Loading: Error in XML source file at 6:73: cannot create block nosuch"},
        {"a card of no known type", program("1", "<set>\n  <block type=\"other\" name=\"clap\"/></set>\n"),
         "Loading: Error in XML source file at 7:34: unknown block type other"},
        {"two rows",
         program(
             "1",
             unknownCard +
                 "<set><block type=\"event\" name=\"clap\"/><block type=\"other\" name=\"move\"/></set>\n"),
         "Loading: 2 rows could not be read completely:\n"
         "Error in XML source file at 6:39: cannot create block nosuch\n"
         "Error in XML source file at 7:70: unknown block type other"},
        {"a file of another version", program("2", unknownCard),
         "Incompatible Version: This file is incompatible with this version of RovixPivra. It might not work "
         "correctly.\n\nError in XML source file at 6:39: cannot create block nosuch"},
        {"an older program, converted",
         "<root>\n<settings advanced-mode=\"false\"/>\n<buttonset event-name=\"nosuch\"/>\n</root>",
         "Loading: Error in XML source file: cannot create block nosuch"},
    };
    makeReady();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        warnings.clear();
        openAnswer = dir.filePath(QStringLiteral("warned.kesh"));
        writeFile(openAnswer, script(c.visualProgram));
        window->openFile();
        EXPECT_EQ(warnings.join("\n---\n").toStdString(), c.warning.toStdString());
    }
}

// A character beyond U+FFFF earlier on a card's line counts once in the
// column of the warning about the card, as one within the first 65,536
// does, and pivra-dump names the same place in the same file; Qt's DOM
// counts it twice. The place is the one the DOM names, near the end of the
// card's start tag.
TEST_F(LoadedProgram, CardWarningsCountTheirColumnsInCharacters)
{
    struct Case
    {
        const char* name;
        QString rows; // "@" stands for the character
        QString warning;
    };
    const auto program = [](const QString& rows) {
        return ("<pivraroot xml-format-version=\"1\">\n<program advanced_mode=\"0\">\n" + rows +
                "</program>\n</pivraroot>")
            .toUtf8();
    };
    const Case cases[] = {
        {"before the card",
         "<set><block type=\"event\" name=\"clap\"/><!-- @ --><block type=\"action\" "
         "name=\"nosuch\"/></set>\n",
         "Loading: Error in XML source file at 6:83: cannot create block nosuch"},
        {"two before a card of no known type",
         "<set><!-- @@ --><block type=\"other\" name=\"clap\"/></set>\n",
         "Loading: Error in XML source file at 6:48: unknown block type other"},
        {"within the card",
         "<set><block type=\"event\" name=\"clap\"/><block note=\"@\" type=\"action\" "
         "name=\"nosuch\"/></set>\n",
         "Loading: Error in XML source file at 6:82: cannot create block nosuch"},
        {"on the line before", "<set><!-- @ -->\n<block type=\"other\" name=\"clap\"/></set>\n",
         "Loading: Error in XML source file at 7:32: unknown block type other"},
    };
    const QString characters[] = {QString::fromUtf8("\xf0\x9f\x98\x80"), QString::fromUtf8("\xc3\xa9")};
    makeReady();
    for (const Case& c : cases) {
        for (const QString& character : characters) {
            SCOPED_TRACE(std::string(c.name) + ", " + character.toStdString());
            warnings.clear();
            openAnswer = dir.filePath(QStringLiteral("placed.kesh"));
            writeFile(openAnswer, script(program(QString(c.rows).replace('@', character))));
            window->openFile();
            EXPECT_EQ(warnings.join("\n---\n").toStdString(), c.warning.toStdString());

            QProcess dump;
            dump.start(QStringLiteral(PIVRA_DUMP), {openAnswer});
            ASSERT_TRUE(dump.waitForFinished(60000));
            EXPECT_TRUE(dump.readAllStandardError().contains(("pivra-dump: " + c.warning + "\n").toUtf8()));
        }
    }
}
