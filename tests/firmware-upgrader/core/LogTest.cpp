/*
 * Checks the console logging in tovra: how a source path becomes a fixed 20-character file column,
 * how each line is laid out and formatted, level filtering, and the settings of the shared logger.
 * Output is captured from stdout and matched against a regular expression for the default line
 * layout. The level test lowers the shared level and sets it back to trace, which the
 * logger-settings test expects.
 */
#include "log.h"

#include <gtest/gtest.h>

#include <boost/system/error_code.hpp>

#include <cerrno>
#include <regex>
#include <string>

namespace {

// Everything the console logger writes while f runs.
template <typename F> std::string captureConsole(F f)
{
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

// The default line pattern: time stamp, logger name, level name, text.
std::string linePattern(const std::string& level, const std::string& text)
{
    // level and text go into the expression unescaped, so callers escape special characters
    // themselves, as the cases do with \. and \t.
    return R"(\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}\] \[console\] \[)" + level + R"(\] )" + text + "\n";
}

} // namespace

TEST(FirmwareLog, FileColumnIsTheNameCutAndRightAlignedInTwenty)
{
    // The name after the last '/' or '\\' is cut to its first 20 characters and padded on the
    // left. "procedure.cpp" has 13 characters, so 7 spaces precede it; a path that ends in a
    // separator, or is empty, gives 20 spaces.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"/src/fw/procedure.cpp", "       procedure.cpp"},
        {"C:\\src\\fw\\main.cpp", "            main.cpp"},
        {"/src\\mixed/dir\\acceptor.cpp", "        acceptor.cpp"},
        {"bare.cpp", "            bare.cpp"},
        {"/a/twenty_five_chars_long.cpp", "twenty_five_chars_lo"},
        {"exactly_twenty_chars", "exactly_twenty_chars"},
        {"/ends/in/slash/", "                    "},
        {"", "                    "},
    };
    for (const auto& [path, column] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(tovra::log_filename(path), column);
    }
}

TEST(FirmwareLog, LinesCarryFileLineAndFormattedMessage)
{
    // A non-zero error code prints as category:value, so this one shows as generic:ETIMEDOUT's
    // number; a default-constructed code prints as system:0.
    const boost::system::error_code timedOut(ETIMEDOUT, boost::system::generic_category());
    const boost::system::error_code ok;
    struct Case
    {
        std::string output;
        std::string pattern;
    };
    const std::vector<Case> cases = {
        {captureConsole([] { tovra::log(spdlog::level::info, "/x/main.cpp", 42, "Sending pages..."); }),
         linePattern("info", R"(            main\.cpp@L42:\tSending pages\.\.\.)")},
        {captureConsole([] {
             // Placeholders use fmt syntax: {:x} of 255 gives ff, and {:#06X} of 0x617 gives
             // 0X0617, with the prefix counted in the width of six.
             tovra::log(spdlog::level::trace, "C:\\fw\\a_very_long_source_name.cpp", 7, "{} {:x} {:#06X}",
                        uint16_t(3), 255, 0x617);
         }),
         linePattern("trace", R"(a_very_long_source_n@L7:\t3 ff 0X0617)")},
        {captureConsole([&] {
             tovra::log(spdlog::level::err, "p.cpp", 1, "Ack failed : {} {} {} {}", timedOut, ok, true, 0.5);
         }),
         linePattern("error", "               p\\.cpp@L1:\\tAck failed : generic:" +
                                  std::to_string(ETIMEDOUT) + " system:0 true 0\\.5")},
        // a message ending in a line feed leaves an empty line after it
        {captureConsole([] {
             tovra::log(spdlog::level::info, "p.cpp", 9, "Reading: {} - {}\n", size_t(0),
                        std::string("Success"));
         }),
         linePattern("info", R"(               p\.cpp@L9:\tReading: 0 - Success\n)")},
    };
    // regex_match has to cover the whole captured output, including its trailing line feed.
    for (const auto& c : cases)
        EXPECT_TRUE(std::regex_match(c.output, std::regex(c.pattern))) << c.output;
}

TEST(FirmwareLog, LevelFiltersAndBadFormatsDoNotThrow)
{
    tovra::setLogLevel(spdlog::level::info);
    const std::string dropped =
        captureConsole([] { tovra::log(spdlog::level::trace, "p.cpp", 1, "hidden"); });
    // The level is restored before the check, so a failed expectation cannot leave the shared
    // logger at info.
    tovra::setLogLevel(spdlog::level::trace);
    EXPECT_EQ(dropped, "");

    std::string out;
    // A placeholder with no argument does not throw; the line is written with the raw format text.
    EXPECT_NO_THROW(out = captureConsole([] { tovra::log(spdlog::level::info, "p.cpp", 2, "missing {}"); }));
    EXPECT_NE(out.find("p.cpp@L2:\tmissing {}"), std::string::npos) << out;
}

TEST(FirmwareLog, ConsoleLoggerIsSharedAndAtTrace)
{
    // A flush level of trace means every logged line triggers a flush, and get_logger hands out
    // the same shared logger.
    ASSERT_TRUE(tovra::logger);
    EXPECT_EQ(tovra::logger->name(), "console");
    EXPECT_EQ(tovra::logger->level(), spdlog::level::trace);
    EXPECT_EQ(tovra::logger->flush_level(), spdlog::level::trace);
    EXPECT_EQ(get_logger(), tovra::logger);
}
