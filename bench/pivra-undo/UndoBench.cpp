// The undo history holds whole-scene snapshots as text: how much memory 50
// of them take for a program of 100 rows, and what one undo or redo costs
// right after an edit, with the edited row selected, in a window laid out
// like the editor's (restoring the snapshot, recompiling, the code view's
// refresh and the painting).
#include "BenchFailure.h"
#include "BenchPrograms.h"
#include "BenchSamples.h"
#include "Block.h"
#include "EditorWindow.h"
#include "EventActionsSet.h"
#include "RovixVisualProgramming.h"
#include "Scene.h"


#include <benchmark/benchmark.h>

namespace Velkor::RovixPivra {

// Reads the history that the widget keeps to itself.
class RovixVisualProgrammingProbe
{
public:
    static const QVector<QString>& snapshots(const RovixVisualProgramming& w) { return w.undoSnapshots; }
};

namespace {

using Bench::EditorWindow;
using rovix::bench::Samples;

constexpr int rows = 100;

// The editor with the program open and a full history: each step changes
// a value of one row, taking turns among the rows.
struct Editor
{
    Editor()
    {
        editor.widget->loadFromDom(Bench::fullProgram(rows), true);
        for (int i = 0; i < RovixVisualProgramming::maxUndoSnapshots; ++i)
            edit(i * 7 % rows);
        EditorWindow::settle();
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

    bool selected(int row) const
    {
        const EventActionsSet* set = editor.scene()->getSelectedSet();
        return set && set->getRow() == row;
    }

    EditorWindow editor;
};

void BM_HistoryMemory(benchmark::State& state)
{
    Editor editor;
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const QString& snapshot : RovixVisualProgrammingProbe::snapshots(*editor.editor.widget))
            bytes += qint64(sizeof(QString)) + snapshot.capacity() * qint64(sizeof(QChar));
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["snapshots"] =
        double(RovixVisualProgrammingProbe::snapshots(*editor.editor.widget).size());
    state.counters["rows"] = double(editor.editor.scene()->setsCount() - 1);
    state.counters["history_KiB"] = double(bytes) / 1024.0;
}
BENCHMARK(BM_HistoryMemory)->Iterations(1);

// Undo right after an edit, with the edited row selected.
void BM_UndoAfterEdit(benchmark::State& state)
{
    Editor editor;
    Samples samples;
    int step = 0;
    for (auto _ : state) {
        const int row = (step++ * 13) % rows;
        const int before = editor.motors(row)->getValue(1);
        editor.edit(row);
        EditorWindow::settle();
        if (!editor.selected(row)) {
            rovix::bench::fail(state, "the edited row is not selected");
            break;
        }
        const auto start = Samples::Clock::now();
        editor.editor.widget->undo();
        EditorWindow::settle();
        samples.stop(state, start);
        if (editor.motors(row)->getValue(1) != before) {
            rovix::bench::fail(state, "the undo did not take the edit back");
            break;
        }
        // Back to the edited program: an edit after an undo keeps the
        // undone state in the history, and the next undo would restore it.
        editor.editor.widget->redo();
        EditorWindow::settle();
    }
    samples.report(state);
}
BENCHMARK(BM_UndoAfterEdit)->UseManualTime()->Unit(benchmark::kMillisecond);

// Redo right after undoing an edit, the edited row having been selected.
void BM_RedoAfterUndo(benchmark::State& state)
{
    Editor editor;
    Samples samples;
    int step = 0;
    for (auto _ : state) {
        const int row = (step++ * 13) % rows;
        editor.edit(row);
        EditorWindow::settle();
        const int edited = editor.motors(row)->getValue(1);
        if (!editor.selected(row)) {
            rovix::bench::fail(state, "the edited row is not selected");
            break;
        }
        editor.editor.widget->undo();
        EditorWindow::settle();
        const auto start = Samples::Clock::now();
        editor.editor.widget->redo();
        EditorWindow::settle();
        samples.stop(state, start);
        if (editor.motors(row)->getValue(1) != edited) {
            rovix::bench::fail(state, "the redo did not bring the edit back");
            break;
        }
    }
    samples.report(state);
}
BENCHMARK(BM_RedoAfterUndo)->UseManualTime()->Unit(benchmark::kMillisecond);

// Undo of a switch to simple mode: every row changes. A redo (untimed)
// switches back before the next undo.
void BM_UndoModeSwitch(benchmark::State& state)
{
    Editor editor;
    editor.editor.widget->toggleAdvancedMode(false, true, false);
    EditorWindow::settle();
    Samples samples;
    for (auto _ : state) {
        if (editor.editor.scene()->getAdvanced()) {
            rovix::bench::fail(state, "the program is not in simple mode");
            break;
        }
        const auto start = Samples::Clock::now();
        editor.editor.widget->undo();
        EditorWindow::settle();
        samples.stop(state, start);
        if (!editor.editor.scene()->getAdvanced() || editor.editor.scene()->setsCount() != rows + 1) {
            rovix::bench::fail(state, "the undo did not bring the advanced program back");
            break;
        }
        editor.editor.widget->redo();
        EditorWindow::settle();
    }
    samples.report(state);
}
BENCHMARK(BM_UndoModeSwitch)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Velkor::RovixPivra
