// The undo history holds whole-scene snapshots as text: how much memory 50
// of them take for a program of 100 rows, and what one undo (restoring such
// a snapshot, recompiling, and the event loop's pass after it) costs.
#include "BenchFailure.h"
#include "Block.h"
#include "EventActionsSet.h"
#include "RecordingHost.h"
#include "RovixVisualProgramming.h"
#include "Scene.h"

#include <QApplication>
#include <QDomDocument>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <memory>

namespace Velkor::RovixPivra {

// Reads the history that the widget keeps to itself.
class RovixVisualProgrammingProbe
{
public:
    static const QVector<QString>& snapshots(const RovixVisualProgramming& w) { return w.undoSnapshots; }
};

namespace {

// Rows of every event card with distinct values, each with three actions.
QDomDocument bigProgram(int rows)
{
    const char* events[] = {"button", "prox", "proxground", "acc", "clap", "timeout"};
    QString text = QStringLiteral("<pivraroot xml-format-version=\"1\"><program advanced_mode=\"1\">");
    for (int i = 0; i < rows; ++i) {
        text += QStringLiteral(
                    "<set><block type=\"event\" name=\"%1\" value0=\"%2\" value1=\"%3\" value2=\"%4\"/>"
                    "<block type=\"state\" name=\"statefilter\" value0=\"%5\" value1=\"%6\"/>"
                    "<block type=\"action\" name=\"move\" value0=\"%7\" value1=\"%8\"/>"
                    "<block type=\"action\" name=\"colortop\" value0=\"%9\"/>"
                    "<block type=\"action\" name=\"sound\" value0=\"1\" value1=\"2\"/></set>")
                    .arg(QString::fromLatin1(events[i % 6]))
                    .arg(i & 1)
                    .arg((i >> 1) & 1)
                    .arg((i >> 2) & 1)
                    .arg((i >> 3) & 3)
                    .arg((i >> 5) & 3)
                    .arg(i * 3 % 500)
                    .arg(-i * 7 % 500)
                    .arg(i % 32);
    }
    text += QStringLiteral("</program></pivraroot>");
    QDomDocument document;
    document.setContent(text);
    return document;
}

// A full history: each step changes a value of one row, taking turns
// among the rows.
struct Editor
{
    Editor() : widget(&window)
    {
        widget.loadFromDom(bigProgram(100), true);
        for (int i = 0; i < RovixVisualProgramming::maxUndoSnapshots; ++i) {
            Block* move = widget.getScene()->getSetRow(i * 7 % 100)->getActionBlock(QStringLiteral("move"));
            move->setValue(1, move->getValue(1) == 100 ? -100 : 100);
            widget.pushUndo();
        }
        QCoreApplication::processEvents();
    }
    Test::RecordingHost window;
    RovixVisualProgramming widget;
};

void BM_HistoryMemory(benchmark::State& state)
{
    Editor editor;
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const QString& snapshot : RovixVisualProgrammingProbe::snapshots(editor.widget))
            bytes += qint64(sizeof(QString)) + snapshot.capacity() * qint64(sizeof(QChar));
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["snapshots"] = double(RovixVisualProgrammingProbe::snapshots(editor.widget).size());
    state.counters["rows"] = double(editor.widget.getScene()->setsCount() - 1);
    state.counters["history_KiB"] = double(bytes) / 1024.0;
}
BENCHMARK(BM_HistoryMemory)->Iterations(1);

void BM_OneUndo(benchmark::State& state)
{
    Editor editor;
    // The card of the last step in the history: one undo takes it back.
    const int lastRow = (RovixVisualProgramming::maxUndoSnapshots - 1) * 7 % 100;
    const auto lastValue = [&editor, lastRow] {
        return editor.widget.getScene()
            ->getSetRow(lastRow)
            ->getActionBlock(QStringLiteral("move"))
            ->getValue(1);
    };
    const int edited = lastValue();
    for (auto _ : state) {
        editor.widget.undo();
        // The program returns to its event loop after each command, where
        // the rebuilt cards are polished and laid out.
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (lastValue() == edited) {
            rovix::bench::fail(state, "the undo did not take the last step back");
            break;
        }
        editor.widget.redo();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(editor.widget.getScene()->setsCount() - 1);
}
BENCHMARK(BM_OneUndo)->Unit(benchmark::kMillisecond);

// Undo and redo of a mode switch: every card changes.
void BM_UndoModeSwitch(benchmark::State& state)
{
    Editor editor;
    editor.widget.toggleAdvancedMode(false, true, false);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        editor.widget.undo();
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (!editor.widget.getScene()->getAdvanced())
            rovix::bench::fail(state, "the undo did not bring the advanced mode back");
        editor.widget.redo();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoModeSwitch)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Velkor::RovixPivra

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The widget stores its geometry when it goes; not into the user's settings.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return rovix::bench::exitStatus();
}
