/*
 * Checks how the compiler turns a scene's rows of event, state and action cards into code blocks.
 * It covers number text, the error reported for the first faulty row, the order of handler blocks
 * and the row-to-block map, the shared initialisation block, debug logging and independence from
 * the user's locale. Most tests build program text with the fixture helpers and load it with
 * loadScene, which deserializes and compiles. They then read compilationResult, getCode and the
 * compiler's maps. A failed compilation leaves no code and maps rows to -1, so failure cases check
 * both.
 */
#include "CodeGenerator.h"
#include "EventActionsSet.h"
#include "ProgramFixture.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <climits>
#include <locale>

namespace Velkor::RovixPivra::Test {
namespace {

// Action cards reused as the body of many rows; their values reappear in the expected code,
// colortop's 1,2,3 as leds.top(1,2,3) and move's 0,0 as both motor targets.
const QString top = action(QStringLiteral("colortop"), {1, 2, 3});
const QString move = action(QStringLiteral("move"), {0, 0});

// Button event card with one value per button; the cases below give all seven.
QString button(std::initializer_list<int> values)
{
    return event(QStringLiteral("button"), values);
}

// An all-zero button card compiles to an unconditional body, while forward yields a when guard on
// button.forward, as the ordering test shows.
const QString noButton = button({0, 0, 0, 0, 0, 0, 0});
const QString forward = button({1, 0, 0, 0, 0, 0, 0});

TEST(Compiler, NumbersAreDecimal)
{
    // Besides both 32-bit ends, LLONG_MIN is the one long long whose negation does not fit the
    // type, so its expected text shows number() gives its digits without overflow.
    const std::pair<long long, const wchar_t*> cases[] = {
        {0, L"0"},
        {7, L"7"},
        {-1, L"-1"},
        {4000, L"4000"},
        {-16384, L"-16384"},
        {2147483647, L"2147483647"},
        {-2147483648LL, L"-2147483648"},
        {LLONG_MIN, L"-9223372036854775808"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(Compiler::CodeGenerator::number(value), text);
}

TEST(Compiler, EmptyProgramSucceedsWithoutAnyBlock)
{
    // A default scene has no rows: compiling succeeds with no block at all, not even block 0, and
    // row 0 maps to -1 because no such row exists.
    Scene scene;
    scene.recompileWithoutSetModified();
    EXPECT_TRUE(scene.compilationResult.isSuccessful());
    EXPECT_EQ(scene.compilationResult.errorRow, -1);
    EXPECT_EQ(scene.compilationResult.otherRow, -1);
    EXPECT_TRUE(scene.getCode().isEmpty());
    EXPECT_EQ(scene.getCompiler().getSetToCodeIdMap(0), -1);
    EXPECT_EQ(scene.compilationResult.getMessage(false).toStdString(), "Compilation success");
}

struct ErrorCase
{
    const char* name;
    QString program;
    Compiler::ErrorType type;
    int row;
    int otherRow;
    const char* message;
};

TEST(Compiler, FirstFaultyRowEndsCompilation)
{
    const ErrorCase cases[] = {
        {"event without action", program(false, {set({forward})}), Compiler::MissingAction, 0, -1,
         "Line 1: Missing action"},
        {"action without event", program(false, {set({move})}), Compiler::MissingEvent, 0, -1,
         "Line 1: Missing event"},
        {"same event twice", program(false, {set({noButton, move}), set({noButton, top})}),
         Compiler::DuplicateEvent, 1, 0, "The event in line 2 is the same as in line 1"},
        {"same event and state twice",
         program(true, {set({forward, stateFilter({1, 0, 0, 0}), move}),
                        set({forward, stateFilter({1, 0, 0, 0}), top})}),
         Compiler::DuplicateEvent, 1, 0,
         "The event and the state condition in line 2 are the same as in line 1"},
        {"empty rows are counted", program(false, {set({forward, move}), set({}), set({noButton})}),
         Compiler::MissingAction, 2, -1, "Line 3: Missing action"},
        {"earlier fault wins over a later duplicate",
         program(false, {set({noButton, move}), set({move}), set({noButton, top})}), Compiler::MissingEvent,
         1, -1, "Line 2: Missing event"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto scene = loadScene(c.program);
        const Compiler::CompilationResult& result = scene->compilationResult;
        EXPECT_EQ(result.errorType, c.type);
        EXPECT_EQ(result.errorRow, c.row);
        EXPECT_EQ(result.otherRow, c.otherRow);
        // getMessage takes the scene's advanced flag; the advanced duplicate case words its
        // message with the state condition.
        EXPECT_EQ(result.getMessage(scene->getAdvanced()).toStdString(), c.message);
        // After any failure the scene holds no code, so the selected row has no code block either.
        EXPECT_TRUE(scene->getCode().isEmpty());
        EXPECT_EQ(scene->getSelectedSetCodeId(), -1);
    }
}

TEST(Compiler, FailureDropsTheCodeOfTheLastSuccess)
{
    auto scene = loadScene(program(false, {set({forward, move})}));
    ASSERT_FALSE(scene->getCode().isEmpty());
    // Removing move leaves row 0 with only its event, so the explicit recompile fails. The code of
    // the earlier success must not survive it: both the block list and the row map are cleared.
    scene->getSetRow(0)->removeBlock(scene->getSetRow(0)->getActionBlock(QStringLiteral("move")));
    scene->recompileWithoutSetModified();
    EXPECT_EQ(scene->compilationResult.errorType, Compiler::MissingAction);
    EXPECT_TRUE(scene->getCode().isEmpty());
    EXPECT_EQ(scene->getCompiler().getSetToCodeIdMap(0), -1);
}

TEST(Compiler, SameEventUnderOtherStatesIsNoDuplicate)
{
    // Duplicates are judged on the event together with the state filter, so the same forward event
    // under state values 1 and 2 compiles.
    auto scene = loadScene(program(true, {set({forward, stateFilter({1, 0, 0, 0}), move}),
                                          set({forward, stateFilter({2, 0, 0, 0}), top})}));
    EXPECT_TRUE(scene->compilationResult.isSuccessful());
}

TEST(Compiler, HandlersInKeyOrderAndUnconditionalRowsFirst)
{
    // Expected blocks: 0 initialisation, 1 the buttons header, 2 row 2's unconditional body, 3 row
    // 0's forward guard, 4 row 6's left guard. Then come header and body pairs for mic (row 1,
    // clap), prox (row 4) and tap (row 5, acc), eleven in all. The empty row 3 gets none.
    auto scene = loadScene(program(false, {
                                              set({forward, top}),                            // 0
                                              set({event(QStringLiteral("clap")), top}),      // 1
                                              set({noButton, top}),                           // 2
                                              set({}),                                        // 3
                                              set({event(QStringLiteral("prox"), {1}), top}), // 4
                                              set({event(QStringLiteral("acc")), top}),       // 5
                                              set({button({0, 1, 0, 0, 0, 0, 0}), top}),      // 6
                                          }));
    ASSERT_TRUE(scene->compilationResult.isSuccessful());
    const QStringList code = scene->getCode();
    ASSERT_EQ(code.size(), 11);
    EXPECT_EQ(code[1].toStdString(), "\nonevent buttons\n");
    // The unconditional row 2 comes before the guarded rows 0 and 6 of the same event; each body
    // ends by emitting pair_run with its own row index.
    EXPECT_EQ(code[2].toStdString(), "\tcall leds.top(1,2,3)\n\temit pair_run 2\n\n");
    EXPECT_EQ(code[3].toStdString(),
              "\twhen button.forward == 1 do\n\t\tcall leds.top(1,2,3)\n\t\temit pair_run 0\n\tend\n\n");
    EXPECT_EQ(code[4].toStdString(),
              "\twhen button.left == 1 do\n\t\tcall leds.top(1,2,3)\n\t\temit pair_run 6\n\tend\n\n");
    EXPECT_EQ(code[5].toStdString(), "\nonevent mic\n");
    EXPECT_EQ(code[7].toStdString(), "\nonevent prox\n");
    EXPECT_EQ(code[9].toStdString(), "\nonevent tap\n");
    // Per row, the index of its body block: row 0 → 3, row 1 → 6, row 2 → 2, row 3 → -1 as it is
    // empty, row 4 → 8, row 5 → 10, row 6 → 4.
    EXPECT_EQ(scene->getCompiler().getCodeIdMap(), (std::vector<int>{3, 6, 2, -1, 8, 10, 4}));
}

TEST(Compiler, InitialisationBlockWithEveryPart)
{
    // Several features together make each optional part of block 0 appear: advanced mode, an acc
    // card with first value 1, a sound card, a timeout event and a clap event. The parts are state
    // arrays and display_state, the angle variable, note arrays and the wave table, the timer stop
    // and the mic threshold. The output reset, which is also the whole block in the next test,
    // follows them.
    auto scene =
        loadScene(program(true, {
                                    set({event(QStringLiteral("acc"), {1, 0}),
                                         action(QStringLiteral("sound"), {259, 260, 515, 258, 257, 514})}),
                                    set({event(QStringLiteral("timeout")), top}),
                                    set({event(QStringLiteral("clap")), top}),
                                }));
    ASSERT_TRUE(scene->compilationResult.isSuccessful());
    // value(0) returns an empty string for an empty list, so a failed compile shows as a mismatch
    // rather than an out-of-range access.
    EXPECT_EQ(scene->getCode().value(0).toStdString(),
              "# variables for state\n"
              "var state[4] = [0,0,0,0]\n"
              "var new_state[4] = [0,0,0,0]\n"
              "\n"
              "# variable for angle\n"
              "var angle\n"
              "# variables for notes\n"
              "var notes[6]\n"
              "var durations[6]\n"
              "var note_index = 6\n"
              "var note_count = 6\n"
              "var wave[142]\n"
              "var i\n"
              "var wave_phase\n"
              "var wave_intensity\n"
              "\n# compute a sinus wave for sound\n"
              "for i in 0:141 do\n"
              "\twave_phase = (i-70)*468\n"
              "\tcall math.cos(wave_intensity, wave_phase)\n"
              "\twave[i] = wave_intensity/256\n"
              "end\n"
              "call sound.wave(wave)\n"
              "# stop timer 0\n"
              "timer.period[0] = 0\n"
              "# setup threshold for detecting claps\n"
              "mic.threshold = 250\n"
              "# reset outputs\n"
              "call sound.system(-1)\n"
              "call leds.top(0,0,0)\n"
              "call leds.bottom.left(0,0,0)\n"
              "call leds.bottom.right(0,0,0)\n"
              "call leds.circle(0,0,0,0,0,0,0,0)\n"
              "\n# subroutine to display the current state\n"
              "sub display_state\n"
              "\tcall leds.circle(0,state[1]*32,0,state[3]*32,0,state[2]*32,0,state[0]*32)\n"
              "\n# when a note is finished, play the next note\n"
              "onevent sound.finished\n"
              "\tif note_index != note_count then\n"
              "\t\tcall sound.freq(notes[note_index], durations[note_index])\n"
              "\t\tnote_index += 1\n"
              "\tend\n");
}

TEST(Compiler, TapDeclaresNoAngleAndRestsDeclareNoNotes)
{
    // With acc values 0,0 and this sound card, block 0 holds only the output reset: no angle, note
    // or wave declarations.
    auto scene =
        loadScene(program(false, {set({event(QStringLiteral("acc"), {0, 0}),
                                       action(QStringLiteral("sound"), {261, 261, 261, 261, 261, 261})})}));
    ASSERT_TRUE(scene->compilationResult.isSuccessful());
    EXPECT_EQ(scene->getCode().value(0).toStdString(),
              "# reset outputs\ncall sound.system(-1)\ncall leds.top(0,0,0)\ncall leds.bottom.left(0,0,0)\n"
              "call leds.bottom.right(0,0,0)\ncall leds.circle(0,0,0,0,0,0,0,0)\n");
}

TEST(Compiler, DebugLogCarriesTheRowContentInHex)
{
    auto scene = loadScene(program(false, {set({forward, move})}));
    // Debug logging takes effect at compilation, so the scene is recompiled after turning it on.
    // The row body then gains a debug_log emit with the row's content in hex just before end.
    scene->setDebugLog(true);
    scene->recompileWithoutSetModified();
    EXPECT_EQ(rowCode(*scene, 0).toStdString(), "\twhen button.forward == 1 do\n"
                                                "\t\tmotor.left.target = 0\n\t\tmotor.right.target = 0\n"
                                                "\t\temit pair_run 0\n"
                                                "\t\t_emit debug_log [0, 0x2, 0x81, 0, 0x10, 0xa0a]\n"
                                                "\tend\n\n");
}

// Grouping and other digits of the user's locale must never reach the program.
struct ThousandsGrouping : std::numpunct<wchar_t>
{
    // With separator ',' and grouping "\1", a locale-aware wide stream would write 4000 as
    // 4,0,0,0.
    wchar_t do_thousands_sep() const override { return L','; }
    std::string do_grouping() const override { return "\1"; }
};

TEST(Compiler, NumbersIgnoreTheUserLocale)
{
    // Both the C++ global locale and Qt's default locale are changed, since either could be picked
    // up when numbers become text; a German QLocale would write 4000 as 4.000.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new ThousandsGrouping));
    const QLocale previousQt;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    auto scene = loadScene(program(
        true, {set({event(QStringLiteral("prox"), {1, 0, 0, 0, 0, 0, 0, 1500, 3500}),
                    action(QStringLiteral("timer"), {4000}), action(QStringLiteral("move"), {-500, 500})})}));

    // Restored straight after loading, so only the load and compile run under the altered locales
    // and later tests see the previous ones.
    QLocale::setDefault(previousQt);
    std::locale::global(previous);
    // Negative values, four-digit values and the prox threshold 3500 must all appear as plain
    // ASCII digits.
    EXPECT_EQ(rowCode(*scene, 0).toStdString(), "\twhen prox.horizontal[0] >= 3500 do\n"
                                                "\t\ttimer.period[0] = 4000\n"
                                                "\t\tmotor.left.target = -500\n\t\tmotor.right.target = 500\n"
                                                "\t\temit pair_run 0\n\tend\n\n");
}

} // namespace
} // namespace Velkor::RovixPivra::Test
