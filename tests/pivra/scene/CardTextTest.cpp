// The condition and action text of every card kind, each from a one-row
// program, compared to the character.
#include "ProgramFixture.h"

#include <gtest/gtest.h>

namespace Velkor::RovixPivra::Test {
namespace {

// One case: the cards of a single row, event first, whether the program is advanced, the exact
// code expected for that row, and a fragment that must appear anywhere in the whole generated
// code.
struct CardTextCase
{
    const char* name;
    bool advanced;
    QStringList cards;
    QString rowCode;
    // Another block the program must contain: the handler's header or footer.
    QString otherBlock;
};

// Every case that needs an action uses this colortop card, so each expected row calls
// leds.top(1,2,3).
const QString top = action(QStringLiteral("colortop"), {1, 2, 3});
const QString clap = event(QStringLiteral("clap"));
// The headers are wrapped in newlines, so contains() matches the whole line and not a longer
// handler name that starts the same way.
const QString buttonsHeader = QStringLiteral("\nonevent buttons\n");
const QString remoteHeader = QStringLiteral("\nonevent rc5\n");
const QString proxHeader = QStringLiteral("\nonevent prox\n");
const QString accHeader = QStringLiteral("\nonevent acc\n");
const QString micHeader = QStringLiteral("\nonevent mic\n");

// Wraps the condition in a when block around the colortop call and the emit line, then closes it
// with end and a blank line.
QString whenRow(const QString& condition)
{
    return QStringLiteral("\twhen ") + condition +
           QStringLiteral(" do\n\t\tcall leds.top(1,2,3)\n\t\temit pair_run 0\n\tend\n\n");
}

// Like whenRow but with if/then; the line after then starts with a space before its tabs, and the
// expected text keeps it, since rows are compared to the character.
QString remoteRow(const QString& condition)
{
    return QStringLiteral("\tif ") + condition +
           QStringLiteral(" then\n \t\tcall leds.top(1,2,3)\n\t\temit pair_run 0\n\tend\n\n");
}

// For rows without a condition: the action lines at one tab, then the emit line and a blank line.
QString plainRow(const QString& actionLines)
{
    return actionLines + QStringLiteral("\temit pair_run 0\n\n");
}

// Accelerometer rows compute angle before the test: roll from acc[0], pitch from acc[1], both
// against acc[2].
const QString rollPre = QStringLiteral("\tcall math.atan2(angle, acc[0], acc[2])\n");
const QString pitchPre = QStringLiteral("\tcall math.atan2(angle, acc[1], acc[2])\n");

// The table is built when the test calls this, from strings already initialised at namespace
// scope.
std::vector<CardTextCase> cases()
{
    const QString button = QStringLiteral("button");
    const QString prox = QStringLiteral("prox");
    const QString acc = QStringLiteral("acc");
    // The expected strings are literal output; the thresholds and codes in them are taken as
    // given, not computed here.
    return {
        {"arrow buttons left and center",
         false,
         {event(button, {0, 1, 0, 0, 1, 0, 0}), top},
         whenRow("button.left == 1 and button.center == 1"),
         buttonsHeader},
        {"remote arrow left has three codes",
         true,
         {event(button, {0, 0, 0, 0, 0, 1, 1}), top},
         remoteRow("rc5.command == 85 or rc5.command == 17 or rc5.command == 77"),
         remoteHeader},
        {"remote arrow forward has two codes",
         true,
         {event(button, {0, 0, 0, 0, 0, 1, 0}), top},
         remoteRow("rc5.command == 80 or rc5.command == 32"),
         remoteHeader},
        {"remote arrow center",
         true,
         {event(button, {0, 0, 0, 0, 0, 1, 4}), top},
         remoteRow("rc5.command == 87 or rc5.command == 13"),
         remoteHeader},
        {"keypad key 9",
         true,
         {event(button, {0, 0, 0, 0, 0, 2, 9}), top},
         remoteRow("rc5.command == 17"),
         remoteHeader},
        {"keypad key 10",
         true,
         {event(button, {0, 0, 0, 0, 0, 2, 10}), top},
         remoteRow("rc5.command == 0"),
         remoteHeader},
        {"keypad key 11",
         true,
         {event(button, {0, 0, 0, 0, 0, 2, 11}), top},
         remoteRow("rc5.command == 16"),
         remoteHeader},
        {"prox sensor between thresholds",
         true,
         {event(prox, {0, 0, 3, 0, 0, 0, 0, 1000, 2000}), top},
         whenRow("prox.horizontal[2] >= 1000 and prox.horizontal[2] <= 2000"),
         proxHeader},
        {"thresholds are never read as states",
         true,
         {event(QStringLiteral("proxground"), {1, 2, 1, 2}), top},
         whenRow("prox.ground.delta[0] >= 2 and prox.ground.delta[1] <= 1"),
         proxHeader},
        {"ground sensor near",
         false,
         {event(QStringLiteral("proxground"), {0, 1, 400, 450}), top},
         whenRow("prox.ground.delta[1] >= 450"),
         proxHeader},
        {"ground sensor far",
         false,
         {event(QStringLiteral("proxground"), {2, 0, 400, 450}), top},
         whenRow("prox.ground.delta[0] <= 400"),
         proxHeader},
        {"roll at 2 counts the other way",
         true,
         {event(acc, {1, 2}), top},
         rollPre + whenRow("angle >= -6826 and angle < -4096"),
         accHeader},
        {"pitch at 2",
         true,
         {event(acc, {2, 2}), top},
         pitchPre + whenRow("angle >= 4096 and angle < 6826"),
         accHeader},
        {"pitch at 0",
         true,
         {event(acc, {2, 0}), top},
         pitchPre + whenRow("angle >= -1365 and angle < 1365"),
         accHeader},
        {"pitch at 6 has only a lower bound",
         true,
         {event(acc, {2, 6}), top},
         pitchPre + whenRow("angle >= 15019"),
         accHeader},
        {"roll at 6 has only an upper bound",
         true,
         {event(acc, {1, 6}), top},
         rollPre + whenRow("angle < -15019"),
         accHeader},
        {"tap has no condition",
         false,
         {event(acc, {0, 0}), top},
         plainRow("\tcall leds.top(1,2,3)\n"),
         QStringLiteral("\nonevent tap\n")},
        {"clap has no condition", false, {clap, top}, plainRow("\tcall leds.top(1,2,3)\n"), micHeader},
        {"timeout stops its timer",
         true,
         {event(QStringLiteral("timeout")), top},
         plainRow("\tcall leds.top(1,2,3)\n"),
         QStringLiteral("\nonevent timer0\n\ttimer.period[0] = 0\n")},
        {"state condition alone",
         true,
         {clap, stateFilter({1, 0, 2, 0}), top},
         QStringLiteral("\tif state[0] == 1 and state[2] == 0 then\n\t\tcall leds.top(1,2,3)\n"
                        "\t\temit pair_run 0\n\tend\n\n"),
         micHeader},
        {"state condition inside an event condition",
         true,
         {event(button, {1, 0, 0, 0, 0, 0, 0}), stateFilter({0, 1, 0, 0}), top},
         QStringLiteral(
             "\twhen button.forward == 1 do\n\t\tif state[1] == 1 then\n\t\t\tcall leds.top(1,2,3)\n"
             "\t\t\temit pair_run 0\n\t\tend\n\tend\n\n"),
         buttonsHeader},
        {"state filter without value adds nothing",
         true,
         {clap, stateFilter({0, 0, 0, 0}), top},
         plainRow("\tcall leds.top(1,2,3)\n"),
         micHeader},
        {"move",
         false,
         {clap, action(QStringLiteral("move"), {-500, 250})},
         plainRow("\tmotor.left.target = -500\n\tmotor.right.target = 250\n"),
         micHeader},
        {"bottom colour on both sides",
         false,
         {clap, action(QStringLiteral("colorbottom"), {1, 2, 3})},
         plainRow("\tcall leds.bottom.left(1,2,3)\n\tcall leds.bottom.right(1,2,3)\n"),
         micHeader},
        {"default tune",
         false,
         {clap, action(QStringLiteral("sound"), {259, 260, 515, 258, 257, 514})},
         plainRow("\tcall math.copy(notes[0:5], [440, 524, 440, 370, 311, 370])\n"
                  "\tcall math.copy(durations[0:5], [7, 7, 14, 7, 7, 14])\n"
                  "\tnote_index = 1\n\tnote_count = 6\n\tcall sound.freq(notes[0], durations[0])\n"),
         micHeader},
        {"rests merged and trailing rests dropped",
         false,
         {clap, action(QStringLiteral("sound"), {256, 261, 517, 257, 261, 261})},
         plainRow("\tcall math.copy(notes[0:2], [262, 0, 311])\n"
                  "\tcall math.copy(durations[0:2], [7, 21, 7])\n"
                  "\tnote_index = 1\n\tnote_count = 3\n\tcall sound.freq(notes[0], durations[0])\n"),
         micHeader},
        {"six rests",
         false,
         {clap, action(QStringLiteral("sound"), {261, 261, 261, 261, 261, 261})},
         plainRow("\t# zero notes in sound block\n"),
         micHeader},
        {"timer",
         true,
         {clap, action(QStringLiteral("timer"), {1000})},
         plainRow("\ttimer.period[0] = 1000\n"),
         micHeader},
        {"set state and its footer",
         true,
         {clap, action(QStringLiteral("setstate"), {0, 1, 2, 0})},
         plainRow("\tnew_state[1] = 1\n\tnew_state[2] = 0\n"),
         QStringLiteral("\tcall math.copy(state, new_state)\n\tcallsub display_state\n\n")},
    };
}

TEST(CardText, EveryCardGivesItsExactText)
{
    // Each case loads a fresh scene from its own one-row program, and that scene must compile
    // without any warning.
    for (const CardTextCase& c : cases()) {
        SCOPED_TRACE(c.name);
        // Collects warnings only while this case runs, so each case is checked on its own.
        WarningCapture warnings;
        auto scene = loadScene(program(c.advanced, {set(c.cards)}));
        EXPECT_TRUE(warnings.texts.isEmpty()) << warnings.texts.join('\n').toStdString();
        // The compiler's message is printed in the program's own mode when the compile fails.
        ASSERT_TRUE(scene->compilationResult.isSuccessful())
            << scene->compilationResult.getMessage(c.advanced).toStdString();
        // Compared as std::string, so gtest prints both texts with their tabs and newlines on a
        // mismatch.
        EXPECT_EQ(rowCode(*scene, 0).toStdString(), c.rowCode.toStdString());
        // The code blocks are joined with '|' in the message to show where each block ends.
        EXPECT_TRUE(scene->getCode().contains(c.otherBlock)) << scene->getCode().join("|").toStdString();
    }
}

TEST(CardText, SetStateWithoutChangesHasNoFooter)
{
    // An all-zero setstate card changes no state, so the row keeps only the emit line and no
    // footer block is generated.
    auto scene = loadScene(program(true, {set({clap, action(QStringLiteral("setstate"), {0, 0, 0, 0})})}));
    ASSERT_TRUE(scene->compilationResult.isSuccessful());
    EXPECT_EQ(rowCode(*scene, 0).toStdString(), "\temit pair_run 0\n\n");
    EXPECT_EQ(scene->getCode().size(), 3); // initialisation, header, the row
}

} // namespace
} // namespace Velkor::RovixPivra::Test
