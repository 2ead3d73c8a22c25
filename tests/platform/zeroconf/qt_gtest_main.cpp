#include <QCoreApplication>

#include <gtest/gtest.h>

// The layer runs on an event loop, so every test has an application.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
