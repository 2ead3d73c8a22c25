// The entry of the editor's benchmarks: a widget application set up as the
// editor sets up its own, offscreen unless a platform is asked for (the
// figures worth reporting come from a real X server, see bench/README.md),
// whose settings stay out of the user's.
#include "BenchFailure.h"
#include "DebugOutput.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    // As quiet as the editor: the robot's messages would drown the figures.
    tovra::quietDebugOutput();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window stores its geometry when it goes; not into the user's
    // settings, and every run starts from the window's default place.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication app(argc, argv);
    QSettings().clear();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return rovix::bench::exitStatus();
}
