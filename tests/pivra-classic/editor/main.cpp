#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Tests close windows and go on.
    QApplication::setQuitOnLastWindowClosed(false);
    QCoreApplication::setOrganizationName(QStringLiteral("Velkor community"));
    QCoreApplication::setApplicationName(QStringLiteral("Rovix Pivra window tests"));
    // Settings (the window's place, the last script) go to a folder of this
    // run, so that runs side by side never read each other's values.
    QTemporaryDir config;
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, config.path());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
