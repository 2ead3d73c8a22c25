#include "WindowFixture.h"

#include "RovixVisualProgramming.h"

#include <QCoreApplication>

using namespace tovra;

namespace {

// Runs the layout requests that showing and filling the window posted.
void layOut()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// A window following `id` that has already held it, as after a restart.
std::unique_ptr<Velkor::RovixPivraApplication> reopen(RovixDeviceManagerClient* client, const QUuid& id)
{
    auto window = std::make_unique<Velkor::RovixPivraApplication>(client, QUuid());
    window->show();
    window->connectToDevice(id);
    return window;
}

} // namespace

using WindowLayout = WindowFixture;

TEST_F(WindowLayout, ReopensAtTheSizeAndSplitItWasClosedWith)
{
    makeReady();
    window->resize(1100, 640);
    ASSERT_TRUE(waitUntil([&] { return window->size() == QSize(1100, 640); }));
    window->setSizes({600, 496});
    const QList<int> sizes = window->sizes();
    ASSERT_TRUE(window->close());

    window = reopen(client.get(), kRobot);
    ASSERT_NE(editingWidget(), nullptr);
    layOut();
    EXPECT_EQ(window->size(), QSize(1100, 640));
    EXPECT_EQ(window->orientation(), Qt::Horizontal);
    EXPECT_EQ(window->sizes(), sizes);
}

TEST_F(WindowLayout, ReopensMaximizedWhenClosedMaximized)
{
    makeReady();
    window->showMaximized();
    ASSERT_TRUE(waitUntil([&] { return window->isMaximized(); }));
    ASSERT_TRUE(window->close());

    window = reopen(client.get(), kRobot);
    EXPECT_TRUE(window->isMaximized());
}

TEST_F(WindowLayout, FirstStartUsesTheDefaultSize)
{
    makeReady();
    EXPECT_EQ(window->size(), QSize(1000, 700));
}

// The program may end without the window being closed, when the session
// ends: the editing widget inside it has no place of its own to keep.
TEST_F(WindowLayout, ReopensWhereItWasWhenTheProgramEndedWithoutClosingIt)
{
    makeReady();
    editProgram();
    window->resize(1100, 640);
    ASSERT_TRUE(waitUntil([&] { return window->size() == QSize(1100, 640); }));
    window->setSizes({600, 496});
    const QList<int> sizes = window->sizes();
    window.reset();

    window = reopen(client.get(), kRobot);
    layOut();
    EXPECT_EQ(window->size(), QSize(1100, 640));
    EXPECT_EQ(window->sizes(), sizes);
}

// A start whose robot never came showed no program: its split is not the
// one to come back to.
TEST_F(WindowLayout, AStartWithoutTheRobotKeepsTheSplitOfTheLastProgram)
{
    makeReady();
    window->resize(1100, 640);
    ASSERT_TRUE(waitUntil([&] { return window->size() == QSize(1100, 640); }));
    window->setSizes({600, 496});
    const QList<int> sizes = window->sizes();
    ASSERT_TRUE(window->close());

    window = reopen(client.get(), kOther);
    layOut();
    ASSERT_EQ(editingWidget(), nullptr);
    ASSERT_NE(window->sizes(), sizes);
    ASSERT_TRUE(window->close());

    window = reopen(client.get(), kRobot);
    ASSERT_NE(editingWidget(), nullptr);
    layOut();
    EXPECT_EQ(window->size(), QSize(1100, 640));
    EXPECT_EQ(window->sizes(), sizes);
}
