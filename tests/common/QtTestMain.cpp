// The GoogleTest entry of every test that needs a Qt application: sockets,
// processes and timers need its event loop, widgets a QApplication (built
// with ROVIX_TEST_WIDGETS).
#ifdef ROVIX_TEST_WIDGETS
#include <QApplication>
#else
#include <QCoreApplication>
#endif
#include <QStandardPaths>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    // Whatever a test stores goes to the test locations, never the user's.
    QStandardPaths::setTestModeEnabled(true);
#ifdef ROVIX_TEST_WIDGETS
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // Objects deleted from the event loop (cards and rows removed from a
    // scene), which a test may never run, are deleted now, so that leak
    // checks see only real leaks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}
