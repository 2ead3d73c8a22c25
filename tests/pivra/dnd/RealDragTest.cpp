// A real drag and drop through the window system: the pointer is driven by
// xdotool on the X display, the drag runs the platform's own loop.

#include "Block.h"
#include "BlockButton.h"
#include "EventActionsSet.h"
#include "ResizingView.h"
#include "Scene.h"
#include "SkipOrFailInCi.h"
#include "Style.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

using namespace Velkor::RovixPivra;

namespace {

QString point(const QPoint& p)
{
    return QStringLiteral("%1 %2").arg(p.x()).arg(p.y());
}

TEST(RealDrag, PaletteCardIntoARow)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || qEnvironmentVariableIsEmpty("DISPLAY"))
        ROVIX_GTEST_SKIP_OR_FAIL_IN_CI("needs an X display");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        ROVIX_GTEST_SKIP_OR_FAIL_IN_CI("needs xdotool");

    QWidget window;
    Scene scene;
    auto* view = new ResizingView(&scene);
    auto* button = new BlockButton(QStringLiteral("move"), &window);
    button->setFixedSize(128, 128);
    button->setIconSize(QSize(120, 120));
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(button);
    layout->addWidget(view);
    window.resize(1100, 600);
    window.move(0, 0);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The view scales itself to its size once the resize's events have run;
    // the pointer's path is worked out from that scale.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->getComputedScale() != 1.0; }));
    QSignalSpy changed(button, &BlockButton::contentChanged);

    // From the middle of the palette button to the action slot of the empty row.
    const EventActionsSet* row = scene.getSetRow(0);
    const QPointF slot(row->getColumnPos() + Style::eventActionsSetColumnWidth + Style::blockSpacing +
                           Style::blockWidth / 2,
                       Style::blockSpacing + Style::blockHeight / 2);
    const QPoint from = button->mapToGlobal(button->rect().center());
    const QPoint to = view->viewport()->mapToGlobal(view->mapFromScene(row->mapToScene(slot)));

    const QString script =
        QStringLiteral("mousemove %1 sleep 0.3 mousedown 1 sleep 0.3 mousemove %2 sleep 0.3 "
                       "mousemove %3 sleep 0.3 mousemove %4 sleep 0.5 mouseup 1")
            .arg(point(from), point(from + QPoint(15, 15)), point(to - QPoint(10, 0)), point(to));
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), script.split(QLatin1Char(' ')));
    ASSERT_TRUE(xdotool.waitForStarted());

    // The drag's own loop runs inside the button's event handler; the test
    // only waits for the drop's outcome.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !changed.isEmpty() && xdotool.state() == QProcess::NotRunning; },
                                10000));

    ASSERT_EQ(scene.getSetRow(0)->actionBlocksCount(), 1);
    EXPECT_EQ(scene.getSetRow(0)->getActionBlock(0)->getName(), QStringLiteral("move"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(scene.setsCount(), 2);
    EXPECT_EQ(scene.getSetRow(0)->getDnDState(), EventActionsSet::DnDNone);
}

} // namespace

int main(int argc, char* argv[])
{
    // The tests run on the offscreen platform unless a display is at hand,
    // which the real drag needs; without one it skips itself.
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
