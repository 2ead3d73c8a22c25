// Saving and loading the program document, and reading the first format.

#include "WidgetFixture.h"

#include "EventActionsSet.h"
#include "LoadWarning.h"
#include "ProgramBounds.h"
#include "ResizingView.h"
#include "Scene.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>

#include <algorithm>

namespace Velkor::RovixPivra::Test {
namespace {

// Body of an advanced-mode program with three rows: a button with a colour action, a proximity
// event with a state filter and two actions, and a timeout with a sound. Once loaded, the tests
// expect rowShape to read "ESA|ESAA|ESA|S".
const QString threeRows =
    program(true, {set({event("button", {1, 0, 0, 0, 0}), action("colortop", {32, 0, 0})}),
                   set({event("prox", {0, 1, 2, 0, 0, 0, 0}), stateFilter({1, 0, 0, 2}),
                        action("move", {10, -10}), action("setstate", {1, 0, 0, 0})}),
                   set({event("timeout"), action("sound", {1, 2, 3, 4, 5, 6})})});

// Elements with their attributes in name order, so that two documents with
// the same content read the same whatever order the attributes were set in.
QString canonical(const QDomElement& element)
{
    // Each attribute becomes "name=value" so that sorting the strings orders the attributes by
    // name.
    QStringList attributes;
    const QDomNamedNodeMap map = element.attributes();
    for (int i = 0; i < map.count(); ++i)
        attributes.append(map.item(i).nodeName() + QLatin1Char('=') + map.item(i).nodeValue());
    std::sort(attributes.begin(), attributes.end());
    QString text =
        element.tagName() + QLatin1Char('[') + attributes.join(QLatin1Char(' ')) + QLatin1Char(']');
    // Child elements keep their document order and are rendered by recursion; text nodes are
    // skipped.
    QStringList children;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        children.append(canonical(child));
    // Example: <set><block type="event" name="clap"/></set> gives "set[](block[name=clap
    // type=event])"; a childless element gets no parentheses.
    if (!children.isEmpty())
        text += QLatin1Char('(') + children.join(QLatin1Char(',')) + QLatin1Char(')');
    return text;
}

// Adds nothing to WidgetTest; it only groups the document tests.
class DocumentTest : public WidgetTest
{};

TEST_F(DocumentTest, SavedProgramLoadsBackUnmodifiedWithTheSameRows)
{
    // Loaded as not from a file, so the program counts as modified until it is saved.
    widget->loadFromDom(document(threeRows), false);
    ASSERT_TRUE(widget->isModified());
    const QString before = snapshotOnScreen();

    // Created after the load, so it counts only the signal sent by saving.
    QSignalSpy modified(widget.get(), &RovixVisualProgramming::modifiedStatusChanged);
    const QDomDocument saved = widget->saveToDom();
    EXPECT_EQ(saved.doctype().name(), "tool-plugin-data");
    EXPECT_EQ(saved.documentElement().tagName(), "pivraroot");
    EXPECT_EQ(saved.documentElement().attribute("xml-format-version"), "1");
    EXPECT_EQ(saved.documentElement().firstChildElement().tagName(), "program");
    EXPECT_FALSE(widget->isModified());
    // Saving clears the modified flag and tells about it exactly once, with false.
    ASSERT_EQ(modified.count(), 1);
    EXPECT_FALSE(modified.first().first().toBool());

    // Through text, as the file carries it, into a widget that showed other rows.
    widget->loadFromDom(document(program(false, {set({event("clap"), action("move", {0, 0})})})), true);
    // Goes through saved.toString() and parse, so only what the saved text carries is loaded back.
    widget->loadFromDom(parse(saved.toString()), true);
    EXPECT_EQ(snapshotOnScreen(), before);
    EXPECT_EQ(rowShape(), "ESA|ESAA|ESA|S");
    EXPECT_FALSE(widget->isModified());
    // Advanced mode comes back from the document; the last event button is visible only in that
    // mode.
    EXPECT_TRUE(scene().getAdvanced());
    EXPECT_TRUE(probe->eventButtons().last()->isVisible());
}

TEST_F(DocumentTest, EmptyProgramSavesAsNullDocumentAndKeepsTheModifiedFlag)
{
    scene().setModified(true);
    QSignalSpy modified(widget.get(), &RovixVisualProgramming::modifiedStatusChanged);
    // An empty scene saves as a null document, and the modified flag is left as it was, with no
    // signal.
    EXPECT_TRUE(widget->saveToDom().isNull());
    EXPECT_TRUE(widget->isModified());
    EXPECT_EQ(modified.count(), 0);
}

TEST_F(DocumentTest, LoadingSetsModifiedFromTheSourceAndStartsAFreshHistory)
{
    for (bool fromFile : {true, false}) {
        SCOPED_TRACE(fromFile);
        // A palette click adds an undo step, so the load below has history to throw away.
        probe->eventButtons()[0]->click();
        ASSERT_TRUE(probe->undoButton()->isEnabled());
        QSignalSpy outcome(widget.get(), &RovixVisualProgramming::compilationOutcome);
        widget->loadFromDom(document(threeRows), fromFile);
        // A file load leaves the program unmodified; any other load marks it modified.
        EXPECT_EQ(widget->isModified(), !fromFile);
        // One snapshot and undo index -1: the loaded program is the only step, so both undo and
        // redo are disabled.
        EXPECT_EQ(probe->snapshots().size(), 1);
        EXPECT_EQ(probe->undoIndex(), -1);
        EXPECT_FALSE(probe->undoButton()->isEnabled());
        EXPECT_FALSE(probe->redoButton()->isEnabled());
        // Feedback comes once, for the loaded program, not for every step.
        EXPECT_EQ(outcome.count(), 1);
    }
}

TEST_F(DocumentTest, DocumentWithoutProgramClearsThePreviousRows)
{
    load(threeRows);
    // A root with no program element still counts as a load: the old rows go and the mode falls
    // back to simple.
    widget->loadFromDom(parse("<!DOCTYPE tool-plugin-data><pivraroot xml-format-version=\"1\"/>"), true);
    EXPECT_TRUE(scene().isEmpty());
    EXPECT_FALSE(scene().getAdvanced());
    EXPECT_FALSE(probe->eventButtons().last()->isVisible());
    EXPECT_FALSE(widget->isModified());
    EXPECT_EQ(probe->snapshots().size(), 1);
}

// After any load the code view, Run and so what Run would load follow the
// program just read, never the one shown before.
TEST_F(DocumentTest, EveryLoadShowsItsOwnCodeAndRunState)
{
    struct Case
    {
        const char* name;
        QString document;
        bool compiles;
    };
    // One case compiles with rows, one has a root but no program, and one fails on the same event
    // twice.
    const Case cases[] = {
        {"a program without rows", program(false, {}), true},
        {"a document without a program", "<pivraroot xml-format-version=\"1\"/>", true},
        {"a program that does not compile",
         program(false, {set({event("clap"), action("move")}), set({event("clap"), action("sound")})}),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(threeRows);
        ASSERT_TRUE(probe->runButton()->isEnabled());
        QSignalSpy outcome(widget.get(), &RovixVisualProgramming::compilationOutcome);
        // A case that brings its own root gets only the doctype in front; the others are wrapped
        // in a version-1 root.
        const QString text =
            c.document.startsWith("<pivraroot")
                ? QStringLiteral("<!DOCTYPE tool-plugin-data>") + c.document
                : QStringLiteral("<!DOCTYPE tool-plugin-data><pivraroot xml-format-version=\"1\">") +
                      c.document + QStringLiteral("</pivraroot>");
        ASSERT_TRUE(widget->loadFromDom(parse(text), true));
        ASSERT_FALSE(log().displayed.isEmpty());
        EXPECT_EQ(log().displayed.last().code, scene().getCode());
        // Empty in every case, even the failing one, so the three-row code shown before must not
        // stay in the view.
        EXPECT_TRUE(log().displayed.last().code.isEmpty());
        // Run follows the loaded program alone: enabled only where that program compiles.
        EXPECT_EQ(probe->runButton()->isEnabled(), c.compiles);
        ASSERT_EQ(outcome.count(), 1);
        EXPECT_EQ(outcome.first().first().toBool(), c.compiles);
    }
}

// The code of a state card, a timer or a set-state action uses the state
// variables that only the advanced mode declares.
TEST_F(DocumentTest, SimpleModeProgramWithAdvancedCardsLoadsInAdvancedMode)
{
    // Each program is marked simple but holds one card that needs the state variables.
    const QString withAdvancedCards[] = {
        program(false, {set({event("clap"), stateFilter({1, 0, 0, 0}), action("move")})}),
        program(false, {set({event("clap"), action("setstate", {1, 0, 0, 0})})}),
        program(false, {set({event("timeout"), action("timer", {1000})})}),
    };
    for (const QString& text : withAdvancedCards) {
        SCOPED_TRACE(text.toStdString());
        // Each case starts from a simple-mode program, so the switch to advanced mode must come
        // from the load.
        load(program(false, {set({event("button"), action("move")})}));
        ASSERT_FALSE(scene().getAdvanced());
        ASSERT_TRUE(widget->loadFromDom(document(text), true));
        EXPECT_TRUE(scene().getAdvanced());
        EXPECT_TRUE(probe->eventButtons().last()->isVisible());
        ASSERT_TRUE(scene().compilationResult.isSuccessful());
        ASSERT_FALSE(scene().getCode().isEmpty());
        // The state declaration heads the code, which shows the mode really changed and not just
        // the palette.
        EXPECT_TRUE(scene().getCode().first().contains("var state[4]"));
        EXPECT_FALSE(widget->isModified());
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    }

    // Without such cards the mode stays as the document says.
    widget->loadFromDom(
        document(program(false, {set({event("clap"), stateFilter({0, 0, 0, 0}), action("move")})})), true);
    EXPECT_FALSE(scene().getAdvanced());
}

// A row takes one event card, one state card and six action cards; a
// program a bounded number of rows. Beyond that a program is refused whole,
// with a message, and what is on screen stays as it was.
TEST_F(DocumentTest, ProgramsBeyondWhatTheEditorHoldsAreRefusedAndChangeNothing)
{
    // One event and seven actions: one more action than a row takes.
    QStringList sevenActions{event("clap")};
    for (int i = 0; i < 7; ++i)
        sevenActions.append(action("move", {i, i}));
    QStringList tooManyRows;
    // Counts from 0 to maxRows inclusive, so there is exactly one row more than a program holds.
    for (int i = 0; i <= ProgramBounds::maxRows; ++i)
        tooManyRows.append(QStringLiteral("<set/>"));
    QString sameConditionSevenTimes;
    // Seven first-format entries with the same condition merge into one row, so the limit is
    // checked after merging.
    for (int i = 0; i < 7; ++i)
        sameConditionSevenTimes += R"(<buttonset event-name="clap" state="-1" action-name="move"/>)";
    struct Case
    {
        const char* name;
        QDomDocument document;
        const char* reason;
    };
    const Case cases[] = {
        {"seven action cards in a row",
         document(program(false, {set({event("button"), action("move")}), set(sevenActions)})),
         "line 2 holds more cards"},
        {"two event cards in a row", document(program(false, {set({event("clap"), event("button")})})),
         "line 1 holds more cards"},
        {"two state cards in a row",
         document(program(true, {set({event("clap"), stateFilter({1}), stateFilter({2})})})),
         "line 1 holds more cards"},
        {"one row more than a program holds", document(program(false, tooManyRows)), "more than 4000 lines"},
        {"first format merged into one row of seven actions",
         parse("<pivra>" + sameConditionSevenTimes + "</pivra>"), "line 1 holds more cards"},
    };
    // Starts from a modified three-row program, so a refusal can be seen to keep both the rows and
    // the flag.
    load(threeRows);
    scene().setModified(true);
    const QString before = snapshotOnScreen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        warnings.clear();
        log().displayed.clear();
        // A refused document makes loadFromDom return false.
        EXPECT_FALSE(widget->loadFromDom(c.document, true));
        // Exactly one warning, whose text names the reason given in the case.
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_TRUE(warnings[0].startsWith("Loading: This program cannot be opened"))
            << warnings[0].toStdString();
        EXPECT_TRUE(warnings[0].contains(c.reason)) << warnings[0].toStdString();
        EXPECT_EQ(snapshotOnScreen(), before);
        EXPECT_TRUE(widget->isModified());
        // Nothing is sent to the code view, since the program did not change.
        EXPECT_TRUE(log().displayed.isEmpty());
    }

    // A full row is no more than a row takes.
    QStringList fullRow{event("clap"), stateFilter({1, 0, 0, 0})};
    for (const char* name : {"move", "colortop", "colorbottom", "sound", "timer", "setstate"})
        fullRow.append(action(name));
    EXPECT_TRUE(widget->loadFromDom(document(program(true, {set(fullRow)})), true));
    EXPECT_EQ(rowShape(), "ESAAAAAA|S");
}

TEST_F(DocumentTest, OpenedProgramIsShownFromItsFirstRow)
{
    QStringList rows;
    const char* events[] = {"button", "prox", "proxground", "acc", "clap", "timeout"};
    // Events repeat every six rows, but i / 6 gives the second round the value 1. Row 7, for
    // example, is proximity with 1 where row 1 had 0, so no two rows are alike.
    for (int i = 0; i < 12; ++i)
        rows.append(set({event(events[i % 6], {i / 6}), action("move", {i, i})}));
    widget->loadFromDom(document(program(true, rows)), true);
    // Lets the view finish laying out and scrolling before positions are read.
    QCoreApplication::processEvents();

    ResizingView* view = widget->getView();
    const QRect viewport = view->viewport()->rect();
    const QRect first = view->mapFromScene(scene().getSetRow(0)->sceneBoundingRect()).boundingRect();
    const QRect last = view->mapFromScene(scene().getSetRow(11)->sceneBoundingRect()).boundingRect();
    // The first row's top-left corner is in sight, and row 11 lies wholly outside the viewport.
    EXPECT_TRUE(viewport.contains(first.topLeft())) << first.y();
    EXPECT_FALSE(viewport.intersects(last)) << last.y();
}

TEST_F(DocumentTest, OtherVersionWarnsOnceAndStillLoads)
{
    // The second argument is the format version written into the root; version 2 warns and is
    // loaded anyway.
    widget->loadFromDom(document(threeRows, "2"), true);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith("Incompatible Version: This file is incompatible"));
    EXPECT_EQ(rowShape(), "ESA|ESAA|ESA|S");

    // Unreadable rows in such a file are told in the same box.
    warnings.clear();
    // An unknown card in a version-2 file: its message joins the version warning in one box of
    // several lines.
    widget->loadFromDom(document(program(false, {set({event("nosuchcard")}), set({event("clap")})}), "2"),
                        true);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains("incompatible"));
    EXPECT_GT(warnings[0].count('\n'), 1);

    warnings.clear();
    // The current version gives no warning.
    widget->loadFromDom(document(threeRows, "1"), true);
    EXPECT_TRUE(warnings.isEmpty());
}

// What a file says is quoted as it is, never read as markup.
TEST_F(DocumentTest, WarningsQuoteTheFileAsText)
{
    // With the handler cleared the warning is expected as a real message box, which
    // answerNextModal reads and closes.
    LoadWarning::setHandler({});
    QString seen;
    Qt::TextFormat format = Qt::AutoText;
    answerNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        seen = box->text();
        format = box->textFormat();
        box->button(QMessageBox::Ok)->click();
    });
    // The event name is escaped in the XML, so after parsing the attribute holds literal angle
    // brackets and quotes.
    widget->loadFromDom(
        document(program(false, {set({event("&lt;a href=&quot;smb:evil.example&quot;&gt;help")})})), true);
    // Plain text format, so the quoted markup shows as characters and never becomes a link.
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_TRUE(seen.endsWith("cannot create block <a href=\"smb:evil.example\">help")) << seen.toStdString();
}

// One first-format input together with the canonical program it must convert to.
struct ConversionCase
{
    const char* name;
    const char* firstFormat; // children of the old root
    const char* settings;    // attributes of the old "settings" element
    const char* expected;    // canonical "program" element
};

// Covers merging rows with the same condition, state numbers turning into filters, the proximity
// value swap, and gaps in values. It also covers the old names and the rule for reading advanced
// mode.
const ConversionCase conversionCases[] = {
    {"same condition merges, actions in document order",
     R"(<buttonset event-name="button" eb0="1" eb1="0" state="-1" action-name="move" ab0="5" ab1="6"/>
        <buttonset event-name="clap" state="-1" action-name="sound" ab0="1"/>
        <buttonset event-name="button" eb0="1" eb1="0" state="-1" action-name="colortop" ab0="9"/>)",
     "",
     "program[advanced_mode=0](set[](block[name=button type=event value0=1 value1=0],"
     "block[name=move type=action value0=5 value1=6],block[name=colortop type=action value0=9]),"
     "set[](block[name=clap type=event],block[name=sound type=action value0=1]))"},
    {"same event, other state stays two rows",
     R"(<buttonset event-name="clap" state="1" action-name="move"/>
        <buttonset event-name="clap" state="4" action-name="sound"/>)",
     R"(advanced-mode="true")",
     "program[advanced_mode=1](set[](block[name=clap type=event],"
     "block[name=statefilter type=state value0=1 value1=0 value2=0 value3=0],block[name=move type=action]),"
     "set[](block[name=clap type=event],"
     "block[name=statefilter type=state value0=0 value1=1 value2=0 value3=0],block[name=sound "
     "type=action]))"},
    {"proximity values 1 and 2 swap, other events keep them",
     R"(<buttonset event-name="prox" eb0="1" eb1="2" eb2="3" eb3="0" state="-1"/>
        <buttonset event-name="proxground" eb0="2" state="-1"/>
        <buttonset event-name="button" eb0="1" eb1="2" eb2="3" eb3="0" state="-1"/>)",
     "",
     "program[advanced_mode=0](set[](block[name=prox type=event value0=2 value1=1 value2=3 value3=0]),"
     "set[](block[name=proxground type=event value0=1]),"
     "set[](block[name=button type=event value0=1 value1=2 value2=3 value3=0]))"},
    {"missing state is a filter of four zeros; -1 is none; values stop at the first gap",
     R"(<buttonset event-name="clap" action-name="move" ab0="1" ab2="3"/>
        <buttonset event-name="timeout" state="-1"/>
        <buttonset event-name="clap" state="junk" action-name="sound"/>)",
     "",
     "program[advanced_mode=0](set[](block[name=clap type=event],"
     "block[name=statefilter type=state value0=0 value1=0 value2=0 value3=0],"
     "block[name=move type=action value0=1],block[name=sound type=action]),"
     "set[](block[name=timeout type=event]))"},
    {"old names tap and statefilter",
     R"(<buttonset event-name="tap" eb0="1" eb1="2" state="-1" action-name="statefilter" ab0="2" ab1="1"/>)",
     "",
     "program[advanced_mode=0](set[](block[name=acc type=event value0=1 value1=2],"
     "block[name=setstate type=action value0=2 value1=1]))"},
    {"only lower-case true means advanced mode", R"(<buttonset action-name="move" state="-1"/>)",
     R"(advanced-mode="True" color-scheme="3")",
     "program[advanced_mode=0](set[](block[name=move type=action]))"},
};

TEST_F(DocumentTest, FirstFormatConversion)
{
    for (const ConversionCase& c : conversionCases) {
        SCOPED_TRACE(c.name);
        // The settings element goes first, with the case's attributes, and the case's entries come
        // after it in the old root.
        const QDomDocument old =
            parse(QStringLiteral("<pivra><settings %1/>%2</pivra>")
                      .arg(QString::fromUtf8(c.settings), QString::fromUtf8(c.firstFormat)));
        // The conversion alone, without loading, so the resulting tree can be compared text for
        // text.
        const QDomDocument converted = widget->transformDomToVersion1(old);
        const QDomElement root = converted.documentElement();
        EXPECT_EQ(root.tagName(), "pivraroot");
        EXPECT_EQ(root.attribute("xml-format-version"), "1");
        const QDomElement settings = root.firstChildElement();
        EXPECT_EQ(settings.tagName(), "settings");
        // Settings come first and the program follows, under a version-1 root.
        EXPECT_EQ(settings.nextSiblingElement().tagName(), "program");
        EXPECT_EQ(canonical(root.firstChildElement("program")).toStdString(), c.expected);
    }
}

TEST_F(DocumentTest, FirstFormatLoadsAsMergedRows)
{
    const QDomDocument old = parse(R"(<pivra><settings advanced-mode="true" color-scheme="1"/>
        <buttonset event-name="button" eb0="1" eb1="0" eb2="0" eb3="0" eb4="0" state="0" action-name="move"/>
        <buttonset event-name="button" eb0="1" eb1="0" eb2="0" eb3="0" eb4="0" state="0" action-name="sound"/>
        <buttonset event-name="tap" state="5" action-name="statefilter" ab0="1" ab1="2" ab2="0" ab3="0"/>
        </pivra>)");
    // Loaded directly in the old format. The two button entries share a condition and merge into
    // one row; tap is read as acc, giving two rows plus the empty one.
    widget->loadFromDom(old, true);
    EXPECT_EQ(rowShape(), "ESAA|ESA|S");
    EXPECT_TRUE(scene().getAdvanced());
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    // A converted file counts as unmodified, like any file load.
    EXPECT_FALSE(widget->isModified());
}

} // namespace
} // namespace Velkor::RovixPivra::Test
