// A case that cannot run here skips, except under CI=true, where it fails
// with its reason; in both test frameworks. The cases run as programs of
// their own with the variable set here, so this test checks both ways
// wherever it runs, CI included.
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr int kCaseEndsWithinMs = 30000;

struct Case
{
    const char* program; // the variable naming the case program
    const char* ci;      // CI's value, or nullptr for none
    bool fails;
    const char* says;
};

const Case kCases[] = {
    {"ROVIX_GUARDED_GTEST_CASE", nullptr, false, "[  SKIPPED ] Guarded.CannotRunHere"},
    {"ROVIX_GUARDED_GTEST_CASE", "", false, "[  SKIPPED ] Guarded.CannotRunHere"},
    {"ROVIX_GUARDED_GTEST_CASE", "false", false, "[  SKIPPED ] Guarded.CannotRunHere"},
    {"ROVIX_GUARDED_GTEST_CASE", "true", true, "cannot run in CI: needs what this machine lacks"},
    {"ROVIX_GUARDED_QTEST_CASE", nullptr, false,
     "SKIP   : Guarded::cannotRunHere() needs what this machine lacks"},
    {"ROVIX_GUARDED_QTEST_CASE", "false", false,
     "SKIP   : Guarded::cannotRunHere() needs what this machine lacks"},
    {"ROVIX_GUARDED_QTEST_CASE", "true", true,
     "FAIL!  : Guarded::cannotRunHere() cannot run in CI: needs what this machine lacks"},
};

TEST(SkipOrFailInCi, SkipsElsewhereAndFailsInCi)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.program) + " with CI=" + (c.ci ? c.ci : "(none)"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("CI");
        if (c.ci)
            environment.insert("CI", c.ci);
        QProcess guarded;
        guarded.setProcessEnvironment(environment);
        guarded.setProcessChannelMode(QProcess::MergedChannels);
        guarded.start(qEnvironmentVariable(c.program), QStringList());
        ASSERT_TRUE(guarded.waitForStarted());
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return guarded.state() == QProcess::NotRunning; }, kCaseEndsWithinMs));
        const QByteArray output = guarded.readAll();
        EXPECT_EQ(guarded.exitStatus(), QProcess::NormalExit) << output.toStdString();
        EXPECT_EQ(guarded.exitCode() != 0, c.fails) << output.toStdString();
        EXPECT_TRUE(output.contains(c.says)) << output.toStdString();
        EXPECT_FALSE(output.contains("ran on past its guard")) << output.toStdString();
    }
}

} // namespace
