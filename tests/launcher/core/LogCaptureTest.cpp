// Log captures that overlap and end in any order: each gets the messages
// written while it exists, and the handler they found in place (Qt Test's
// log, the QML warning guard) gets every message all along.
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The handler in place before the first capture, as Qt Test's log is; it
// does not pass messages on.
QStringList reached;
void recordReached(QtMsgType, const QMessageLogContext&, const QString& text)
{
    reached << text;
}

std::string joined(const QStringList& texts)
{
    return texts.join(QStringLiteral(" | ")).toStdString();
}

struct Order
{
    const char* name;
    // "+a" begins capture a, in place of a capture a that exists, which
    // ends once the new one has begun; "-a" ends it.
    std::vector<std::string> steps;
};

class LogCaptureOrder : public ::testing::TestWithParam<Order>
{};

TEST_P(LogCaptureOrder, EveryMessageReachesEachCaptureAndTheHandlerFound)
{
    reached.clear();
    const QtMessageHandler before = qInstallMessageHandler(recordReached);
    std::map<char, std::unique_ptr<LogCapture>> captures;
    std::map<char, QStringList> seen;
    QStringList written;
    for (const std::string& step : GetParam().steps) {
        const char name = step[1];
        if (step[0] == '+') {
            captures[name] = std::make_unique<LogCapture>();
            seen[name].clear();
        } else {
            captures.erase(name);
        }
        written << QStringLiteral("after %1").arg(QString::fromStdString(step));
        qWarning("%s", qPrintable(written.last()));
        for (const auto& capture : captures) {
            seen[capture.first] << written.last();
            EXPECT_EQ(joined(capture.second->warnings()), joined(seen[capture.first]))
                << "capture " << capture.first << ", " << step;
        }
    }
    EXPECT_EQ(joined(reached), joined(written));
    captures.clear();
    EXPECT_EQ(qInstallMessageHandler(before), recordReached) << "the handler found is back at the end";
}

INSTANTIATE_TEST_SUITE_P(
    Captures, LogCaptureOrder,
    ::testing::Values(Order{"replaced_by_a_new_one", {"+a", "+a", "-a"}},
                      Order{"the_first_ends_first", {"+a", "+b", "-a", "-b"}},
                      Order{"nested", {"+a", "+b", "-b", "-a"}},
                      Order{"one_after_the_other", {"+a", "-a", "+b", "-b"}},
                      Order{"the_middle_one_ends_first", {"+a", "+b", "+c", "-b", "+d", "-a", "-d", "-c"}}),
    [](const ::testing::TestParamInfo<Order>& info) { return std::string(info.param.name); });

// A handler put in front of the captures that does not pass messages on
// keeps them from every capture: the next capture refuses to begin behind
// it, loudly, rather than capture nothing.
TEST(LogCaptureDeathTest, ACaptureBehindAHandlerThatKeepsMessagesFailsTheProgram)
{
    EXPECT_DEATH(
        {
            LogCapture first;
            qInstallMessageHandler(recordReached);
            LogCapture second;
        },
        "A message handler was installed in front of the log captures");
}

} // namespace
