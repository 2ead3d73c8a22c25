/*
 * Checks ConsoleCommands::parse on tables of console lines. Each line must either succeed with the
 * expected kind and fields or fail with a non-empty reason. The first test covers emit lines and
 * the second covers plug, unplug and pairing lines, then reads back the robot and pairing fields
 * of two more parses.
 */
#include "ConsoleCommands.h"

#include <gtest/gtest.h>

using tovra::sim::ConsoleCommand;
using tovra::sim::ConsoleCommands;
using Kind = ConsoleCommand::Kind;

namespace {

// kRobot.toString() gives the same braced text as the literals in the cases.
const QUuid kRobot("{6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70}");

TEST(ConsoleCommands, EmitLines)
{
    struct Case
    {
        const char* line;
        bool ok;
        QUuid robot;
        QString event;
        QVariantList values;
    };
    // An emit line holds an optional robot id, an event word and integer values, and runs of
    // spaces are allowed. A line without an id leaves the id null. A line with an id but no event,
    // a non-integer value, or a verb other than emit fails.
    const Case cases[] = {
        {"emit pair_run 2", true, QUuid(), "pair_run", {2}},
        {"  emit   pair_run  ", true, QUuid(), "pair_run", {}},
        {"emit {6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70} debug_log 1 -2 3",
         true,
         kRobot,
         "debug_log",
         {1, -2, 3}},
        {"emit", false, {}, {}, {}},
        {"emit {6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70}", false, {}, {}, {}},
        {"emit pair_run two", false, {}, {}, {}},
        {"run pair_run 2", false, {}, {}, {}},
    };
    for (const Case& c : cases) {
        ConsoleCommand command;
        QString reason;
        const bool ok = ConsoleCommands::parse(c.line, &command, &reason);
        EXPECT_EQ(ok, c.ok) << c.line;
        // On failure only the reason is checked, and the case's other fields go unused.
        if (!ok) {
            EXPECT_FALSE(reason.isEmpty()) << c.line;
            continue;
        }
        EXPECT_EQ(command.kind, Kind::Emit) << c.line;
        EXPECT_EQ(command.id, c.robot) << c.line;
        EXPECT_EQ(command.event, c.event) << c.line;
        EXPECT_EQ(command.values, c.values) << c.line;
    }
}

TEST(ConsoleCommands, PlugUnplugAndPairingLines)
{
    struct Case
    {
        const char* line;
        bool ok;
        Kind kind;
    };
    // After the id, a robot takes comma-separated options such as type and name, and a dongle
    // takes network but refuses channel 5. Unplug takes no options, and pairing takes exactly one
    // outcome word. A missing or non-UUID id or an unknown device word fails.
    const Case cases[] = {
        {"plug robot {6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70},type=usb,name=Big blue one", true,
         Kind::PlugRobot},
        {"unplug robot {6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70}", true, Kind::UnplugRobot},
        {"plug dongle {6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70},network=0x404F", true, Kind::PlugDongle},
        {"unplug dongle {6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70}", true, Kind::UnplugDongle},
        {"pairing dongle-error", true, Kind::Pairing},
        {"plug robot", false, {}},
        {"plug robot nobody", false, {}},
        {"plug tank {6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70}", false, {}},
        {"unplug dongle {6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70},channel=1", false, {}},
        {"plug dongle {6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70},channel=5", false, {}},
        {"pairing", false, {}},
        {"pairing ok now", false, {}},
    };
    for (const Case& c : cases) {
        ConsoleCommand command;
        QString reason;
        const bool ok = ConsoleCommands::parse(c.line, &command, &reason);
        EXPECT_EQ(ok, c.ok) << c.line;
        if (ok)
            EXPECT_EQ(command.kind, c.kind) << c.line;
        else
            EXPECT_FALSE(reason.isEmpty()) << c.line;
    }
    ConsoleCommand command;
    QString reason;
    // The name keeps its spaces, because only commas separate the options.
    ASSERT_TRUE(
        ConsoleCommands::parse("plug robot " + kRobot.toString() + ",name=Big blue one", &command, &reason));
    EXPECT_EQ(command.robot.id, kRobot);
    EXPECT_EQ(command.robot.name, "Big blue one");
    // The outcome word robot-error maps to PairingOutcome::RobotError.
    ASSERT_TRUE(ConsoleCommands::parse("pairing robot-error", &command, &reason));
    EXPECT_EQ(command.pairing, tovra::sim::PairingOutcome::RobotError);
}

} // namespace
