// A program that starts the way the launcher does: it hands "ACTIVATE" to a
// running instance and exits 0, or becomes the running instance, prints
// "primary" and then prints each message it receives, one per line, until
// the message "QUIT". Exits 3 when the running instance does not answer.
#include "LocalSocketSingleInstance.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

constexpr int kActivationTimeoutMs = 5000;
constexpr std::chrono::milliseconds kClaimPatience{10000};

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
    switch (instance.claim(QStringLiteral("ACTIVATE"), kActivationTimeoutMs, kClaimPatience)) {
    case tovra::SingleInstance::Claim::HandedOver:
        qWarning("Already launched, exiting");
        return 0;
    case tovra::SingleInstance::Claim::HolderSilent:
        qCritical("another instance holds the place and does not answer");
        return 3;
    case tovra::SingleInstance::Claim::Unavailable:
        qCritical("could neither reach nor become the running instance");
        return 2;
    case tovra::SingleInstance::Claim::Claimed:
        break;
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
