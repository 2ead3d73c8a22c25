// Edits in a program of full rows, in a window laid out like the editor's,
// from the change to the code view showing the new code with the selected
// row tinted: recompilation, the undo snapshot, the code view's refresh and
// the painting of both panes. Three kinds of edit, each with a row selected:
// a card value, a card dropped on a row, a row removed.
#include "BenchFailure.h"
#include "BenchPrograms.h"
#include "BenchSamples.h"
#include "Block.h"
#include "EditorWindow.h"
#include "EventActionsSet.h"
#include "RovixVisualProgramming.h"
#include "Scene.h"
#include "Style.h"

#include <QGraphicsSceneDragDropEvent>
#include <QMimeData>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using rovix::bench::Samples;
using Velkor::RovixPivra::Block;
using Velkor::RovixPivra::EventActionsSet;
using Velkor::RovixPivra::Style;
using Velkor::RovixPivra::Bench::EditorWindow;
using Velkor::RovixPivra::Bench::fullProgram;

// The editor with a program of `rows` full rows open; false when the
// program did not compile.
bool open(EditorWindow& editor, int rows)
{
    editor.widget->loadFromDom(fullProgram(rows), true);
    EditorWindow::settle();
    return editor.scene()->compilationResult.isSuccessful();
}

// As open(), and a failed benchmark when the program did not compile.
bool openToMeasure(benchmark::State& state, EditorWindow& editor, int rows)
{
    if (open(editor, rows))
        return true;
    rovix::bench::fail(state, "benchmark program does not compile");
    return false;
}

// The code view's refreshes, and the time they took, per edit.
void reportRefreshes(benchmark::State& state, int refreshes, double refreshSeconds, double edits)
{
    state.counters["refreshes_per_edit"] = double(refreshes) / edits;
    state.counters["view_refresh_ms"] = refreshSeconds * 1e3 / edits;
}

void BM_ValueEdit(benchmark::State& state)
{
    const int rows = int(state.range(0));
    EditorWindow editor;
    if (!openToMeasure(state, editor, rows))
        return;
    // Each edit is on another row than the one before, so the selection and
    // the tint move too.
    Block* cards[] = {editor.scene()->getSetRow(rows / 2)->getActionBlock(QStringLiteral("move")),
                      editor.scene()->getSetRow(rows / 4)->getActionBlock(QStringLiteral("move"))};
    Samples samples;
    const int before = editor.host.refreshes;
    const double refreshedBefore = editor.host.refreshSeconds;
    int edits = 0;
    bool allShown = true;
    for (auto _ : state) {
        const int value = (edits / 2) % 2 ? -100 : 100;
        Block* card = cards[edits % 2];
        const QString shown = editor.host.text;
        const auto start = Samples::Clock::now();
        card->setValue(0, value);
        // A slider gesture ends with its undo step.
        emit card->undoCheckpoint();
        EditorWindow::settle();
        samples.stop(state, start);
        allShown = allShown && editor.host.text != shown && editor.scene()->getSelectedSet();
        ++edits;
    }
    if (!allShown)
        rovix::bench::fail(state, "an edit did not reach the code view with its row selected");
    reportRefreshes(state, editor.host.refreshes - before, editor.host.refreshSeconds - refreshedBefore,
                    edits);
    samples.report(state);
}

// A proximity card dropped from the palette onto a row's event card, as the
// palette button's drag delivers it, and what the button does after it.
void BM_CardDrop(benchmark::State& state)
{
    const int rows = int(state.range(0));
    EditorWindow editor;
    if (!openToMeasure(state, editor, rows))
        return;
    Samples samples;
    const int before = editor.host.refreshes;
    const double refreshedBefore = editor.host.refreshSeconds;
    int drops = 0;
    bool allShown = true;
    for (auto _ : state) {
        EventActionsSet* row = editor.scene()->getSetRow(drops % 2 ? rows / 2 : rows / 4);
        // No other row holds a card with every sensor in state 3; the
        // thresholds make each drop differ from the one before.
        std::unique_ptr<Block> card(Block::createBlock(QStringLiteral("prox"), true, nullptr));
        for (unsigned i = 0; i < 7; ++i)
            card->setValue(i, 3);
        card->setValue(7, 1000 + 50 * (drops % 8));
        std::unique_ptr<QMimeData> data(card->mimeData());
        const QPointF at = row->scenePos() + QPointF(Style::blockSpacing + Style::blockWidth / 2,
                                                     Style::blockSpacing + Style::blockHeight / 2);
        const QString shown = editor.host.text;

        const auto start = Samples::Clock::now();
        bool dropped = false;
        for (QEvent::Type type :
             {QEvent::GraphicsSceneDragEnter, QEvent::GraphicsSceneDragMove, QEvent::GraphicsSceneDrop}) {
            QGraphicsSceneDragDropEvent event(type);
            event.setScenePos(at);
            event.setPos(row->mapFromScene(at));
            event.setButtons(Qt::LeftButton);
            event.setMimeData(data.get());
            event.setPossibleActions(Qt::CopyAction);
            event.setProposedAction(Qt::CopyAction);
            event.setDropAction(Qt::CopyAction);
            event.setAccepted(false);
            editor.scene()->sendEvent(row, &event);
            dropped = event.isAccepted();
        }
        // The palette button, once its drag is accepted.
        editor.scene()->recompile();
        editor.widget->pushUndo();
        EditorWindow::settle();
        samples.stop(state, start);
        allShown =
            allShown && dropped && editor.host.text != shown && editor.scene()->getSelectedSet() == row;
        ++drops;
    }
    if (!allShown)
        rovix::bench::fail(state, "a drop was refused or did not reach the code view with its row selected");
    reportRefreshes(state, editor.host.refreshes - before, editor.host.refreshSeconds - refreshedBefore,
                    drops);
    samples.report(state);
}

// A row above the selected one removed with its delete button; the next
// iteration starts from the program opened again (untimed).
void BM_RowRemoval(benchmark::State& state)
{
    const int rows = int(state.range(0));
    EditorWindow editor;
    if (!openToMeasure(state, editor, rows))
        return;
    Samples samples;
    int removals = 0;
    double refreshSeconds = 0;
    bool allShown = true;
    for (auto _ : state) {
        EventActionsSet* selected = editor.scene()->getSetRow(rows / 2);
        selected->setSelected(true);
        EditorWindow::settle();
        const QString shown = editor.host.text;
        const int refreshes = editor.host.refreshes;

        const double refreshedBefore = editor.host.refreshSeconds;
        const auto start = Samples::Clock::now();
        emit editor.scene()->getSetRow(rows / 4)->removeRequested(rows / 4);
        EditorWindow::settle();
        samples.stop(state, start);
        allShown = allShown && editor.host.text != shown && editor.scene()->getSelectedSet() == selected &&
                   editor.scene()->setsCount() == rows;
        removals += editor.host.refreshes - refreshes;
        refreshSeconds += editor.host.refreshSeconds - refreshedBefore;

        // Undo would not do: a new edit after an undo keeps the undone
        // state in the history.
        if (!open(editor, rows))
            allShown = false;
    }
    if (!allShown)
        rovix::bench::fail(state, "a removal did not reach the code view with the other row selected");
    reportRefreshes(state, removals, refreshSeconds, double(state.iterations()));
    samples.report(state);
}

BENCHMARK(BM_ValueEdit)->Arg(10)->Arg(100)->Arg(500)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CardDrop)->Arg(10)->Arg(100)->Arg(500)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RowRemoval)
    ->Arg(10)
    ->Arg(100)
    ->Arg(500)
    ->Iterations(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
