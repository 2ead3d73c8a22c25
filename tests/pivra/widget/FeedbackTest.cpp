// Compilation feedback, robot events, the mode switch, the discard question
// and what the toolbar asks of the main window.

#include "WidgetFixture.h"

#include "AboutBox.h"
#include "BlockButton.h"
#include "EventActionsSet.h"
#include "ProgramBounds.h"
#include "Scene.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <vector>

namespace Velkor::RovixPivra::Test {
namespace {

// Three complete rows with distinct events. Loading it compiles, and the scene keeps an empty row
// after them, so rows 0 to 2 are filled and row 3 is empty.
const QString threeRows =
    program(false, {set({event("clap"), action("move", {1, 1})}),
                    set({event("button", {1, 0, 0, 0, 0}), action("sound", {1})}),
                    set({event("prox", {1, 0, 0, 0, 0, 0, 0}), action("colortop", {3, 0, 0})})});

class FeedbackTest : public WidgetTest
{
protected:
    // A loaded program waiting for Run; pressing it stops the pulse, after
    // which robot events count.
    void loadAndRun(const QString& programText)
    {
        load(programText);
        ASSERT_TRUE(probe->animating());
        widget->run();
        ASSERT_FALSE(probe->animating());
    }
};

// On success the status shows the compiler's message, the show-line button is hidden and Run is
// enabled. The main window gets the code with no highlighted line (-1), and compilationOutcome
// carries true.
TEST_F(FeedbackTest, SuccessShowsTheCodeEnablesRunAndStartsOnePulse)
{
    QSignalSpy outcome(widget.get(), &RovixVisualProgramming::compilationOutcome);
    load(threeRows);
    probe->eventButtons()[3]->click(); // a fourth row, event only: incomplete
    probe->actionButtons()[0]->click();
    ASSERT_TRUE(scene().compilationResult.isSuccessful());

    EXPECT_EQ(probe->statusText()->text(), scene().compilationResult.getMessage(false));
    EXPECT_FALSE(probe->showLineButton()->isVisible());
    EXPECT_TRUE(probe->runButton()->isEnabled());
    ASSERT_FALSE(log().displayed.isEmpty());
    EXPECT_EQ(log().displayed.last().code, scene().getCode());
    EXPECT_EQ(log().displayed.last().highlighted, -1);
    EXPECT_FALSE(outcome.isEmpty());
    EXPECT_TRUE(outcome.last().first().toBool());

    // An id of 0 would mean no pulse. The same id after recompile shows the running pulse was
    // kept, not stopped and restarted.
    const int timer = probe->animationTimerId();
    EXPECT_NE(timer, 0);
    scene().recompile();
    EXPECT_EQ(probe->animationTimerId(), timer);
}

// An empty text selects the compiler's own message as the expected status; red says whether the
// style sheet sets a colour.
struct FailureCase
{
    const char* name;
    QStringList rows;
    const char* text; // empty: the compiler's own message
    bool red;
};

// A last row that lacks its action or its event counts as still being written: the status asks for
// the missing card, without red. Any other failure shows the compiler's message in red. Every
// failure shows the show-line button, disables Run, stops the pulse and emits compilationOutcome
// false exactly once.
TEST_F(FeedbackTest, FailuresInTheLastRowAskForTheMissingCardOthersAreRed)
{
    const FailureCase cases[] = {
        {"event without action in the last row",
         {set({event("clap"), action("move")}), set({event("button")})},
         "Please add an action",
         false},
        {"action without event in the last row",
         {set({event("clap"), action("move")}), set({action("sound")})},
         "Please add an event",
         false},
        {"event without action in an earlier row",
         {set({event("button")}), set({event("clap"), action("move")})},
         "",
         true},
        {"the same event twice",
         {set({event("clap"), action("move")}), set({event("clap"), action("sound")})},
         "",
         true},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh spy for each case, so the count of one covers only this load.
        QSignalSpy outcome(widget.get(), &RovixVisualProgramming::compilationOutcome);
        widget->loadFromDom(document(program(false, c.rows)), true);
        ASSERT_FALSE(scene().compilationResult.isSuccessful());
        // Tests the first character, so an empty string selects the compiler's message.
        const QString expected =
            *c.text ? QString::fromUtf8(c.text) : scene().compilationResult.getMessage(false);
        EXPECT_EQ(probe->statusText()->text(), expected);
        EXPECT_EQ(probe->statusText()->styleSheet().contains("color"), c.red);
        EXPECT_TRUE(probe->showLineButton()->isVisible());
        EXPECT_FALSE(probe->runButton()->isEnabled());
        EXPECT_FALSE(probe->animating());
        ASSERT_EQ(outcome.count(), 1);
        EXPECT_FALSE(outcome.first().first().toBool());
    }
}

// A list is read by its first element, here row 2. Only that row blinks, and the blink ends by
// itself within five seconds. A plain integer names a row too.
TEST_F(FeedbackTest, PairRunMakesThatRowBlinkForItsMoment)
{
    loadAndRun(threeRows);
    window->eventsReceived({{"pair_run", QVariantList{2, 0}}});
    EventActionsSet* row = scene().getSetRow(2);
    EXPECT_TRUE(row->isBlinking());
    EXPECT_FALSE(scene().getSetRow(0)->isBlinking());
    EXPECT_FALSE(scene().getSetRow(1)->isBlinking());
    EXPECT_TRUE(QTest::qWaitFor([row] { return !row->isBlinking(); }, 5000));

    window->eventsReceived({{"pair_run", 1}});
    EXPECT_TRUE(scene().getSetRow(1)->isBlinking());
}

// Ignored: missing or null values, indexes past the last row, negative numbers, text, an empty
// list, a list whose first element is out of range, and other event keys. Every row is checked
// after each map.
TEST_F(FeedbackTest, PairRunValuesThatNameNoRowAreIgnored)
{
    loadAndRun(threeRows);
    const QVariantMap ignored[] = {
        {},
        {{"pair_run", QVariant()}},
        {{"pair_run", 7}},
        {{"pair_run", 4}}, // the empty row at the end is row 3
        {{"pair_run", -1}},
        {{"pair_run", "two"}},
        {{"pair_run", QVariantList{}}},
        {{"pair_run", QVariantList{9, 1}}},
        {{"debug_log", QVariantList{1}}},
    };
    for (const QVariantMap& events : ignored) {
        window->eventsReceived(events);
        for (int i = 0; i < scene().setsCount(); ++i)
            EXPECT_FALSE(scene().getSetRow(i)->isBlinking())
                << i << " " << QVariant(events).toString().toStdString();
    }
}

// Each state starts from a running program. Show and readiness are restored first, because the
// previous state left the widget hidden or not ready. A recompile after Run starts the pulse
// again.
TEST_F(FeedbackTest, PairRunIgnoredWhileHiddenPulsingOrRunDisabled)
{
    const std::pair<const char*, std::function<void()>> states[] = {
        {"hidden", [this] { widget->hide(); }},
        {"run disabled", [this] { widget->onDeviceReadyChanged(false); }},
        {"pulsing after a new compilation", [this] { scene().recompile(); }},
    };
    for (const auto& [name, enter] : states) {
        SCOPED_TRACE(name);
        widget->show();
        widget->onDeviceReadyChanged(true);
        loadAndRun(threeRows);
        enter();
        window->eventsReceived({{"pair_run", 0}});
        EXPECT_FALSE(scene().getSetRow(0)->isBlinking());
    }
}

// Run loads the code on show: it is enabled only while a robot is ready and
// the program compiles, whichever of the two was reported last.
TEST_F(FeedbackTest, RunNeedsAReadyRobotAndACompilingProgramInEitherOrder)
{
    // Fails because its last row has an event and no action; the second order completes that row
    // with the first action button.
    const QString failing = program(false, {set({event("clap"), action("move")}), set({event("button")})});
    struct Step
    {
        const char* what;
        std::function<void()> apply;
        bool runEnabled;
    };
    // Each order starts ready, with a compiling program. run() is also called directly, so the
    // check covers the slot itself: loadAndRun must be recorded only while the button is enabled.
    const std::vector<std::vector<Step>> orders = {
        {{"robot gone", [this] { widget->onDeviceReadyChanged(false); }, false},
         {"failing program", [&] { load(failing); }, false},
         {"robot ready", [this] { widget->onDeviceReadyChanged(true); }, false},
         {"program compiles", [&] { load(threeRows); }, true}},
        {{"failing program", [&] { load(failing); }, false},
         {"robot reported again", [this] { widget->onDeviceReadyChanged(true); }, false},
         {"last row completed", [this] { probe->actionButtons()[0]->click(); }, true},
         {"robot gone", [this] { widget->onDeviceReadyChanged(false); }, false},
         {"another compilation", [this] { scene().recompile(); }, false}},
    };
    for (const std::vector<Step>& order : orders) {
        widget->onDeviceReadyChanged(true);
        load(threeRows);
        for (const Step& step : order) {
            SCOPED_TRACE(step.what);
            step.apply();
            EXPECT_EQ(probe->runButton()->isEnabled(), step.runEnabled);
            // Cleared at each step, so contains sees only this step's run.
            log().calls.clear();
            widget->run();
            EXPECT_EQ(log().calls.contains("loadAndRun"), step.runEnabled);
        }
    }
}

// Not ready: Run and Stop are both disabled and a click reaches nothing. Ready: each click makes
// one call to the main window, in order, and Run stops the pulse.
TEST_F(FeedbackTest, DeviceReadinessDrivesRunAndStop)
{
    widget->onDeviceReadyChanged(false);
    EXPECT_FALSE(probe->runButton()->isEnabled());
    EXPECT_FALSE(probe->stopButton()->isEnabled());
    probe->runButton()->click();
    EXPECT_FALSE(log().calls.contains("loadAndRun"));

    widget->onDeviceReadyChanged(true);
    probe->runButton()->click();
    probe->stopButton()->click();
    EXPECT_EQ(log().calls, (QStringList{"loadAndRun", "stop"}));
    EXPECT_FALSE(probe->animating());
}

// Each file button makes one call to the main window, and saveFile's flag marks Save As.
// widget->save() follows the main window's answer, here false.
TEST_F(FeedbackTest, FileButtonsGoToTheMainWindow)
{
    log().saveFileAnswer = false;
    probe->openButton()->click();
    probe->saveButton()->click();
    probe->saveAsButton()->click();
    EXPECT_EQ(log().calls, (QStringList{"openFile", "saveFile(false)", "saveFile(true)"}));
    EXPECT_FALSE(widget->save());
}

// When New is refused, the rows and the undo history stay. When it is accepted, the scene is empty
// but stays advanced, is unmodified, and its undo history holds a single snapshot.
TEST_F(FeedbackTest, NewFileResetsOnlyWhenTheMainWindowAgrees)
{
    widget->loadFromDom(
        document(program(true, {set({event("clap"), stateFilter({1, 0, 0, 0}), action("move")})})), false);
    // Adds a card, so there is an undo step that a reset must clear.
    probe->actionButtons()[1]->click();

    log().newFileAnswer = false;
    probe->newButton()->click();
    EXPECT_EQ(rowShape(), "ESA|SA|S");
    EXPECT_TRUE(probe->undoButton()->isEnabled());

    log().newFileAnswer = true;
    probe->newButton()->click();
    EXPECT_TRUE(scene().isEmpty());
    EXPECT_TRUE(scene().getAdvanced());
    EXPECT_FALSE(widget->isModified());
    EXPECT_FALSE(probe->undoButton()->isEnabled());
    EXPECT_EQ(probe->snapshots().size(), 1);
}

// Called directly or from a timer, addEvent and addAction have no palette button as sender and
// change nothing. Only clicks on the buttons add cards.
TEST_F(FeedbackTest, PaletteSlotsIgnoreOtherSenders)
{
    const QString before = snapshotOnScreen();
    widget->addEvent();
    widget->addAction();
    QTimer::singleShot(0, widget.get(), &RovixVisualProgramming::addEvent);
    QCoreApplication::processEvents();
    EXPECT_EQ(snapshotOnScreen(), before);

    probe->eventButtons()[1]->click();
    probe->actionButtons()[2]->click();
    EXPECT_EQ(rowShape(), "EA|");
}

// At the most rows a program holds, a row button or a palette card that
// needs a new row says why nothing was added.
TEST_F(FeedbackTest, RowsBeyondWhatAProgramHoldsAreRefusedWithAMessage)
{
    QStringList rows;
    // maxRows - 1 filled rows plus the scene's empty last row make maxRows rows.
    for (int i = 1; i < ProgramBounds::maxRows; ++i)
        rows.append(set({event("clap"), action("sound")}));
    load(program(false, rows));
    const QString refusal = "A program holds at most 4000 lines; no line was added.";

    QString seen;
    answerNextMessageBox(QMessageBox::Ok, &seen);
    scene().getSetRow(0)->addClicked();
    EXPECT_EQ(seen, refusal);

    // The empty last row takes the card without a new row; the next event card would need a new
    // row and is refused.
    probe->eventButtons()[0]->click(); // into the empty last row
    EXPECT_TRUE(scene().getSetRow(ProgramBounds::maxRows - 1)->hasEventBlock());
    seen.clear();
    answerNextMessageBox(QMessageBox::Ok, &seen);
    probe->eventButtons()[1]->click();
    EXPECT_EQ(seen, refusal);
    EXPECT_EQ(scene().setsCount(), ProgramBounds::maxRows);
}

// With a state card present, leaving advanced mode asks first. No keeps the mode and the cards;
// Yes drops the state cards and hides the advanced palette buttons.
TEST_F(FeedbackTest, ReturningToSimpleModeAsksWhenAdvancedCardsWouldGo)
{
    load(program(true, {set({event("clap"), stateFilter({1, 0, 0, 0}), action("move")})}));
    ASSERT_TRUE(probe->eventButtons()[5]->isVisible());

    QString question;
    answerNextMessageBox(QMessageBox::No, &question);
    probe->advancedButton()->click();
    EXPECT_TRUE(question.startsWith("Returning to simple mode will discard"));
    EXPECT_TRUE(scene().getAdvanced());
    EXPECT_EQ(rowShape(), "ESA|S");
    EXPECT_TRUE(probe->actionButtons()[4]->isVisible());

    answerNextMessageBox(QMessageBox::Yes);
    probe->advancedButton()->click();
    EXPECT_FALSE(scene().getAdvanced());
    EXPECT_EQ(rowShape(), "EA|");
    EXPECT_FALSE(probe->actionButtons()[4]->isVisible());
    EXPECT_FALSE(probe->eventButtons()[5]->isVisible());

    // Without advanced cards nothing is asked either way.
    probe->advancedButton()->click();
    // No answer is registered for these two clicks, so a question here would not be answered.
    probe->advancedButton()->click();
    EXPECT_FALSE(scene().getAdvanced());
}

// codeShown says whether the last displayCode call carried non-empty code.
struct DiscardCase
{
    int answer;
    bool keepCode;
    bool result;
    const char* calls;
    bool codeShown; // the last displayCode call carried the program
};

// Save calls saveFile(false); because it answers false, the result is false. Discard returns true
// with no call, and Cancel returns false with no call. With keepCode and no Cancel, the code view
// is refreshed once with no highlighted line.
TEST_F(FeedbackTest, DiscardQuestion)
{
    // Before New or Open (keepCode false) the code view is left alone: the
    // next program replaces it, and a cancelled file dialog changes nothing.
    const DiscardCase cases[] = {
        {QMessageBox::Save, true, false, "saveFile(false)", true},
        {QMessageBox::Save, false, false, "saveFile(false)", false},
        {QMessageBox::Discard, true, true, "", true},
        {QMessageBox::Discard, false, true, "", false},
        {QMessageBox::Cancel, true, false, "", false},
    };
    log().saveFileAnswer = false;
    for (const DiscardCase& c : cases) {
        SCOPED_TRACE(c.answer);
        widget->loadFromDom(document(threeRows), false);
        log().calls.clear();
        log().displayed.clear();
        answerNextMessageBox(c.answer);
        EXPECT_EQ(widget->preDiscardWarningDialog(c.keepCode), c.result);
        EXPECT_EQ(log().calls.join(' '), c.calls);
        if (c.answer == QMessageBox::Cancel || !c.keepCode) {
            EXPECT_TRUE(log().displayed.isEmpty());
            continue;
        }
        ASSERT_EQ(log().displayed.size(), 1);
        EXPECT_EQ(log().displayed[0].highlighted, -1);
        EXPECT_EQ(!log().displayed[0].code.isEmpty(), c.codeShown);
    }

    // An unmodified program is not asked about.
    widget->saveToDom();
    EXPECT_TRUE(widget->preDiscardWarningDialog(false));
}

// While hidden, closeFile returns true without asking and without clearing. Shown and modified,
// Cancel keeps everything. Discard empties the scene, leaves advanced mode and clears the modified
// flag and the undo history.
TEST_F(FeedbackTest, ClosingTheFile)
{
    load(program(true, {set({event("clap"), stateFilter({1, 0, 0, 0}), action("move")})}));
    scene().setModified(true);

    widget->hide();
    EXPECT_TRUE(widget->closeFile());
    EXPECT_EQ(rowShape(), "ESA|S");

    widget->show();
    answerNextMessageBox(QMessageBox::Cancel);
    EXPECT_FALSE(widget->closeFile());
    EXPECT_EQ(rowShape(), "ESA|S");

    answerNextMessageBox(QMessageBox::Discard);
    EXPECT_TRUE(widget->closeFile());
    EXPECT_TRUE(scene().isEmpty());
    EXPECT_FALSE(scene().getAdvanced());
    EXPECT_FALSE(probe->eventButtons()[5]->isVisible());
    EXPECT_FALSE(widget->isModified());
    EXPECT_FALSE(probe->undoButton()->isEnabled());
    EXPECT_EQ(probe->snapshots().size(), 1);
}

TEST_F(FeedbackTest, HelpOpensTheAboutDialog)
{
    QString title;
    answerNextModal([&title](QWidget* modal) {
        ASSERT_NE(qobject_cast<Velkor::AboutBox*>(modal), nullptr);
        title = modal->windowTitle();
        // Rejecting from inside the callback ends the dialog's exec, so the click returns.
        static_cast<QDialog*>(modal)->reject();
    });
    probe->helpButton()->click();
    EXPECT_TRUE(title.contains("Rovix Pivra")) << title.toStdString();
}

} // namespace
} // namespace Velkor::RovixPivra::Test
