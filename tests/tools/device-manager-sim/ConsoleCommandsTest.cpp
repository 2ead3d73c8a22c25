#include "ConsoleCommands.h"

#include <gtest/gtest.h>

using tovra::sim::ConsoleCommands;

namespace {

TEST(ConsoleCommands, EmitLines)
{
    const QUuid robot("{6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70}");
    struct Case
    {
        const char* line;
        bool ok;
        QUuid robot;
        QString event;
        QVariantList values;
    };
    const Case cases[] = {
        {"emit pair_run 2", true, QUuid(), "pair_run", {2}},
        {"  emit   pair_run  ", true, QUuid(), "pair_run", {}},
        {"emit {6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70} debug_log 1 -2 3",
         true,
         robot,
         "debug_log",
         {1, -2, 3}},
        {"emit", false, {}, {}, {}},
        {"emit {6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70}", false, {}, {}, {}},
        {"emit pair_run two", false, {}, {}, {}},
        {"run pair_run 2", false, {}, {}, {}},
    };
    for (const Case& c : cases) {
        QUuid parsedRobot;
        QString event;
        QVariantList values;
        QString reason;
        const bool ok = ConsoleCommands::parse(c.line, &parsedRobot, &event, &values, &reason);
        EXPECT_EQ(ok, c.ok) << c.line;
        if (!ok) {
            EXPECT_FALSE(reason.isEmpty()) << c.line;
            continue;
        }
        EXPECT_EQ(parsedRobot, c.robot) << c.line;
        EXPECT_EQ(event, c.event) << c.line;
        EXPECT_EQ(values, c.values) << c.line;
    }
}

} // namespace
