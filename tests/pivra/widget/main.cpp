#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Velkor community"));
    QCoreApplication::setApplicationName(QStringLiteral("Rovix Pivra widget test"));
    // Settings (window geometry, the export name, the file dialog's own
    // state) go to a folder of this run, so that runs side by side, or a
    // run after another, never read each other's values. Test mode alone
    // would share one folder between all runs of the user.
    QTemporaryDir config;
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, config.path());
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}
