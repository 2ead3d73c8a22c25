// Compiling programs of full rows (event, state filter, six actions), and the
// whole path of one edit: a card value changes, the scene recompiles and
// emits contentRecompiled.
#include "Block.h"
#include "EventActionsSet.h"
#include "Scene.h"

#include <QApplication>
#include <QDomDocument>

#include <benchmark/benchmark.h>

#include <memory>

using Velkor::RovixPivra::Block;
using Velkor::RovixPivra::Scene;

namespace {

// Row i gets its own buttons and state condition so that no two rows collide.
QString fullRow(int i)
{
    QString text = QStringLiteral("<set><block type=\"event\" name=\"button\"");
    // Each of the first five button values is one bit of i, so rows 0 to 31 differ here; for
    // example, i = 5 gives value0=1, value2=1 and zeros elsewhere.
    for (int b = 0; b < 5; ++b)
        text += QStringLiteral(" value%1=\"%2\"").arg(b).arg((i >> b) & 1);
    text += QStringLiteral(" value5=\"0\" value6=\"0\"/><block type=\"state\" name=\"statefilter\"");
    // i / 32 is written in base 3 over the four state values, digits 0 to 2; for example, i = 500
    // gives 15, which yields value0=0, value1=2, value2=1, value3=0.
    int states = i / 32;
    for (int s = 0; s < 4; ++s, states /= 3)
        text += QStringLiteral(" value%1=\"%2\"").arg(s).arg(states % 3);
    // The six actions are identical in every row, so only the event and the state filter tell rows
    // apart.
    text += QStringLiteral(
        "/>"
        "<block type=\"action\" name=\"move\" value0=\"200\" value1=\"-150\"/>"
        "<block type=\"action\" name=\"colortop\" value0=\"32\" value1=\"8\" value2=\"0\"/>"
        "<block type=\"action\" name=\"colorbottom\" value0=\"0\" value1=\"16\" value2=\"32\"/>"
        "<block type=\"action\" name=\"sound\"/>"
        "<block type=\"action\" name=\"timer\" value0=\"1000\"/>"
        "<block type=\"action\" name=\"setstate\" value0=\"1\" value1=\"2\"/>"
        "</set>");
    return text;
}

std::unique_ptr<Scene> fullScene(int rows)
{
    QString text = QStringLiteral("<program advanced_mode=\"1\">");
    for (int i = 0; i < rows; ++i)
        text += fullRow(i);
    text += QStringLiteral("</program>");
    // Every row is concatenated into one program text and parsed as a single document.
    QDomDocument document;
    document.setContent(text);
    auto scene = std::make_unique<Scene>();
    scene->deserialize(document.documentElement());
    // The scene is compiled once here, so every benchmark starts from a compiled scene and a
    // failing program stops the run before any timing.
    scene->recompileWithoutSetModified();
    if (!scene->compilationResult.isSuccessful())
        qFatal("benchmark program does not compile");
    return scene;
}

void BM_Compile(benchmark::State& state)
{
    auto scene = fullScene(int(state.range(0)));
    for (auto _ : state) {
        scene->recompileWithoutSetModified();
        // This keeps the compilation result observable, so the recompile inside the loop is not
        // optimised away.
        benchmark::DoNotOptimize(scene->compilationResult);
    }
    // Items are rows, so the report reads as rows compiled per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CompileAndRelayout(benchmark::State& state)
{
    auto scene = fullScene(int(state.range(0)));
    for (auto _ : state) {
        scene->recompileWithoutSetModified();
        scene->relayout();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_EditToContentRecompiled(benchmark::State& state)
{
    auto scene = fullScene(int(state.range(0)));
    // The edited block sits in the middle row, for example row 50 of 100.
    Block* move = scene->getSetRow(int(state.range(0)) / 2)->getActionBlock(QStringLiteral("move"));
    int recompiled = 0;
    QObject::connect(scene.get(), &Scene::contentRecompiled, [&recompiled] { ++recompiled; });
    int value = 0;
    for (auto _ : state) {
        // The value alternates between 100 and -100, so every setValue is a real change; the first
        // iteration sets 100.
        value = value == 100 ? -100 : 100;
        move->setValue(0, value);
    }
    // No events are processed after the loop, so only signals emitted during the timed loop are
    // counted, and every iteration needs one.
    if (recompiled < state.iterations())
        state.SkipWithError("an edit did not recompile");
}

BENCHMARK(BM_Compile)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompileAndRelayout)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditToContentRecompiled)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char* argv[])
{
    // An explicit choice of platform is kept; otherwise the offscreen one lets the benchmark run
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object exists before any scene is built by the benchmarks.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
