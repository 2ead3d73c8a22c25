// The undo history holds whole-scene snapshots as text: how much memory 50
// of them take for a program of 100 full rows, and what the Undo of a switch
// to simple mode, which changes every row, costs in the editor's main window
// (restoring the snapshot, recompiling, the code view's refresh and the
// first frame). The undo and redo of each single edit are timed by
// pivra-edits-bench.
#include "BenchFailure.h"
#include "BenchSamples.h"
#include "Block.h"
#include "EditorUnderTest.h"
#include "EventActionsSet.h"
#include "RovixVisualProgramming.h"
#include "Scene.h"
#include "ScriptFiles.h"

#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>

namespace Velkor::RovixPivra {

// Reads the history that the widget keeps to itself.
class RovixVisualProgrammingProbe
{
public:
    static const QVector<QString>& snapshots(const RovixVisualProgramming& w) { return w.undoSnapshots; }
};

namespace {

using Bench::EditorUnderTest;
using rovix::bench::Samples;

constexpr int rows = 100;

// The editor with the program opened from its file and a full history:
// each step changes a value of one row, taking turns among the rows.
struct Editor
{
    Editor()
    {
        const QString path = Bench::fullScript(rows);
        opened = !path.isEmpty() && editor.isReady() && editor.open(path);
        if (!opened)
            return;
        for (int i = 0; i < RovixVisualProgramming::maxUndoSnapshots; ++i)
            edit(i * 7 % rows);
        EditorUnderTest::settle();
    }

    Block* motors(int row) const
    {
        return editor.scene()->getSetRow(row)->getActionBlock(QStringLiteral("move"));
    }

    // A value edit as a slider gesture makes it: the row becomes selected,
    // and the gesture's end takes the undo snapshot.
    void edit(int row)
    {
        Block* move = motors(row);
        move->setValue(1, move->getValue(1) == 100 ? -100 : 100);
        emit move->undoCheckpoint();
    }

    bool click(const char* toolButton)
    {
        auto* button = editor.widget()->findChild<QPushButton*>(QLatin1String(toolButton));
        return editor.handle([button] { QTest::mouseClick(button, Qt::LeftButton); });
    }

    EditorUnderTest editor;
    bool opened = false;
};

void BM_HistoryMemory(benchmark::State& state)
{
    Editor editor;
    if (!editor.opened) {
        rovix::bench::fail(state, "the program was not opened");
        return;
    }
    const RovixVisualProgramming& widget = *editor.editor.widget();
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const QString& snapshot : RovixVisualProgrammingProbe::snapshots(widget))
            bytes += qint64(sizeof(QString)) + snapshot.capacity() * qint64(sizeof(QChar));
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["snapshots"] = double(RovixVisualProgrammingProbe::snapshots(widget).size());
    state.counters["rows"] = double(editor.editor.scene()->setsCount() - 1);
    state.counters["history_KiB"] = double(bytes) / 1024.0;
}
BENCHMARK(BM_HistoryMemory)->Iterations(1);

// Undo of a switch to simple mode: every row changes. A Redo (untimed)
// switches back before the next Undo.
void BM_UndoModeSwitch(benchmark::State& state)
{
    Editor editor;
    if (!editor.opened) {
        rovix::bench::fail(state, "the program was not opened");
        return;
    }
    Scene* scene = editor.editor.scene();
    editor.editor.widget()->toggleAdvancedMode(false, true, false);
    EditorUnderTest::settle();
    Samples samples;
    for (auto _ : state) {
        if (scene->getAdvanced()) {
            rovix::bench::fail(state, "the program is not in simple mode");
            break;
        }
        EditorUnderTest::settle();
        const auto start = Samples::Clock::now();
        const bool painted = editor.click("edit-undo");
        samples.stop(state, start);
        if (!painted || !scene->getAdvanced() || scene->setsCount() != rows + 1) {
            rovix::bench::fail(state, "the undo did not bring the advanced program back");
            break;
        }
        editor.click("edit-redo");
    }
    samples.report(state);
}
BENCHMARK(BM_UndoModeSwitch)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Velkor::RovixPivra
