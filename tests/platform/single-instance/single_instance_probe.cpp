// A program that starts the way the launcher does: it hands "ACTIVATE" to a
// running instance and exits 0, or becomes the running instance, prints
// "primary" and then prints each message it receives, one per line, until
// the message "QUIT".
#include "LocalSocketSingleInstance.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

constexpr int kActivationTimeoutMs = 5000;

void printLine(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    tovra::LocalSocketSingleInstance instance(QStringLiteral("probe.sock"));
    const QString activate = QStringLiteral("ACTIVATE");
    if (instance.sendMessage(activate, kActivationTimeoutMs)) {
        qWarning("Already launched, exiting");
        return 0;
    }
    if (!instance.listen()) {
        // Another instance started at the same moment.
        if (instance.sendMessage(activate, kActivationTimeoutMs)) {
            qWarning("Already launched, exiting");
            return 0;
        }
        qCritical("could neither reach nor become the running instance");
        return 2;
    }
    QObject::connect(&instance, &tovra::SingleInstance::messageReceived, &app,
                     [&app](const QString& message) {
                         printLine(message);
                         if (message == QLatin1String("QUIT"))
                             app.quit();
                     });
    printLine(QStringLiteral("primary"));
    return app.exec();
}
