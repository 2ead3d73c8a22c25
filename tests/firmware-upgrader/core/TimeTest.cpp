/*
 * Checks UnifiedTime, a millisecond count with a raw "seconds.milliseconds" form and a
 * calendar-text form. Also checks SoftTimer, which calls its callback each time a period elapses
 * as step is fed elapsed time. The timer cases pin down the edges: several firings in one step, a
 * zero period, negative periods and a missing callback.
 */
#include "utils/SoftTimer.h"
#include "utils/UnifiedTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <regex>
#include <sstream>
#include <stdexcept>

using namespace Velkor;

TEST(UnifiedTime, ConstructorsCountMilliseconds)
{
    EXPECT_EQ(UnifiedTime(1234).value, 1234u);
    // The two-argument form takes seconds and milliseconds: 3 × 1000 + 45 = 3045.
    EXPECT_EQ(UnifiedTime(3, 45).value, 3045u);
    const unsigned long long before = UnifiedTime().value;
    EXPECT_GT(before, 1600000000000ull); // after 2020, in milliseconds
}

TEST(UnifiedTime, RawTextsAreSecondsAndMilliseconds)
{
    const std::vector<std::pair<unsigned long long, std::string>> written = {
        {0, "0.000"}, {1005, "1.005"}, {999, "0.999"}, {123456789, "123456.789"}};
    for (const auto& [ms, text] : written)
        EXPECT_EQ(UnifiedTime(ms).toRawTimeString(), text);

    // the part after "." counts milliseconds, not a fraction
    const std::vector<std::pair<std::string, unsigned long long>> read = {
        {"1.005", 1005}, {"1.5", 1005}, {"123456.789", 123456789}, {".7", 7}, {"x.y", 0},
        {"12", 12000},   {"", 0}};
    // Parsing takes the digits after "." as a millisecond count, so "1.5" is 1005, not 1500. Text
    // without a dot counts as whole seconds, and parts that are not numbers count as zero.
    for (const auto& [text, ms] : read) {
        SCOPED_TRACE(text);
        EXPECT_EQ(UnifiedTime::fromRawTimeString(text).value, ms);
    }
}

TEST(UnifiedTime, HumanReadableTextIsCalendarTimeAndMilliseconds)
{
    // The calendar text uses the local zone, so TZ is forced to UTC to get a fixed result.
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(UnifiedTime(741476948042ull).toHumanReadableStringFromEpoch(),
              "[Wed Jun 30 21:49:08 1993 042]");
    // The day of the month is padded with a space ("Jan  1"), and the milliseconds follow as three
    // digits.
    EXPECT_EQ(UnifiedTime(5).toHumanReadableStringFromEpoch(), "[Thu Jan  1 00:00:00 1970 005]");

    std::ostringstream human, raw;
    // dumpTime writes the current time followed by one space; passing true writes the raw form
    // instead.
    dumpTime(human);
    dumpTime(raw, true);
    EXPECT_TRUE(
        std::regex_match(human.str(), std::regex(R"(\[\w{3} \w{3} [ \d]\d \d\d:\d\d:\d\d \d{4} \d{3}\] )")))
        << human.str();
    EXPECT_TRUE(std::regex_match(raw.str(), std::regex(R"(\d+\.\d{3} )"))) << raw.str();
}

TEST(SoftTimer, OneStepCanFireSeveralTimes)
{
    int calls = 0;
    SoftTimer timer([&] { ++calls; }, 1.0);
    // Each full period inside one step fires once: a step of 2.5 fires twice and leaves 0.5 of the
    // next period.
    timer.step(2.5);
    EXPECT_EQ(calls, 2);
    EXPECT_DOUBLE_EQ(timer.timeLeft, 0.5);
    timer.step(0.5);
    EXPECT_EQ(calls, 2); // exactly zero left is not yet due
    timer.step(0.01);
    EXPECT_EQ(calls, 3);
}

TEST(SoftTimer, PeriodZeroNeverFires)
{
    int calls = 0;
    SoftTimer timer([&] { ++calls; }, 0.0);
    // A zero period acts as switched off: there are no calls however much time passes, and
    // timeLeft stays 0.
    timer.step(100.0);
    EXPECT_EQ(calls, 0);
    EXPECT_DOUBLE_EQ(timer.timeLeft, 0.0);
}

TEST(SoftTimer, NegativePeriodsAreRefusedAndChangeNothing)
{
    try {
        SoftTimer timer(nullptr, -1.0);
        ADD_FAILURE() << "no exception";
    } catch (const std::domain_error& e) {
        EXPECT_STREQ(e.what(), "Period must be greater or equal to zero");
    }
    // After 0.5 elapses, 1.5 is left. The refused setPeriod keeps both period and timeLeft, while
    // an accepted one restarts the countdown from the new period.
    SoftTimer timer(nullptr, 2.0);
    timer.step(0.5);
    EXPECT_THROW(timer.setPeriod(-0.1), std::domain_error);
    EXPECT_DOUBLE_EQ(timer.period, 2.0);
    EXPECT_DOUBLE_EQ(timer.timeLeft, 1.5);
    timer.setPeriod(3.0);
    EXPECT_DOUBLE_EQ(timer.timeLeft, 3.0);
}

TEST(SoftTimer, DueWithoutCallbackThrows)
{
    SoftTimer timer(nullptr, 1.0);
    timer.step(0.5);
    // A null callback fails only on the step that makes the timer due; the first step of 0.5
    // passes.
    EXPECT_THROW(timer.step(1.0), std::bad_function_call);
}
