// One card edit in a program of full rows, from the value change to the code
// view showing the new code with the edited row tinted: recompilation, the
// code view's refresh and its drawing. Each edit is on another row than the
// one before, so it also moves the selection.
#include "BenchFailure.h"
#include "Block.h"
#include "CodeViewHost.h"
#include "EventActionsSet.h"
#include "KeshEditor.h"
#include "KeshHighlighter.h"
#include "RovixVisualProgramming.h"
#include "Scene.h"

#include <QApplication>
#include <QDomDocument>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

namespace {

using Velkor::RovixPivra::Block;
using Velkor::RovixPivra::RovixVisualProgramming;
using Velkor::RovixPivra::Bench::CodeViewHost;

// Row i gets its own buttons and state condition so that no two rows collide.
QString fullRow(int i)
{
    QString text = QStringLiteral("<set><block type=\"event\" name=\"button\"");
    for (int b = 0; b < 5; ++b)
        text += QStringLiteral(" value%1=\"%2\"").arg(b).arg((i >> b) & 1);
    text += QStringLiteral(" value5=\"0\" value6=\"0\"/><block type=\"state\" name=\"statefilter\"");
    int states = i / 32;
    for (int s = 0; s < 4; ++s, states /= 3)
        text += QStringLiteral(" value%1=\"%2\"").arg(s).arg(states % 3);
    text +=
        QStringLiteral("/>"
                       "<block type=\"action\" name=\"move\" value0=\"200\" value1=\"-150\"/>"
                       "<block type=\"action\" name=\"colortop\" value0=\"32\" value1=\"8\" value2=\"0\"/>"
                       "<block type=\"action\" name=\"sound\"/>"
                       "</set>");
    return text;
}

QDomDocument fullProgram(int rows)
{
    QString text = QStringLiteral("<pivraroot xml-format-version=\"1\"><program advanced_mode=\"1\">");
    for (int i = 0; i < rows; ++i)
        text += fullRow(i);
    text += QStringLiteral("</program></pivraroot>");
    QDomDocument document;
    document.setContent(text);
    return document;
}

void BM_EditToView(benchmark::State& state)
{
    const int rows = int(state.range(0));
    Velkor::KeshEditor view;
    view.setReadOnly(true);
    new Velkor::KeshHighlighter(&view, view.document());
    view.resize(500, 700);
    view.show();
    CodeViewHost host(&view);
    RovixVisualProgramming widget(&host);
    widget.loadFromDom(fullProgram(rows), true);
    QCoreApplication::processEvents();
    if (!widget.getScene()->compilationResult.isSuccessful()) {
        rovix::bench::fail(state, "benchmark program does not compile");
        return;
    }

    Block* cards[] = {widget.getScene()->getSetRow(rows / 2)->getActionBlock(QStringLiteral("move")),
                      widget.getScene()->getSetRow(rows / 4)->getActionBlock(QStringLiteral("move"))};
    const int before = host.refreshes;
    int edits = 0;
    bool allShown = true;
    for (auto _ : state) {
        // Each card goes back and forth between two speeds.
        const int value = (edits / 2) % 2 ? -100 : 100;
        Block* card = cards[edits % 2];
        const QString shown = host.text;
        card->setValue(0, value);
        // What is due is shown and drawn before the next input is read.
        QCoreApplication::processEvents();
        allShown = allShown && host.text != shown;
        ++edits;
    }
    if (!allShown)
        rovix::bench::fail(state, "an edit did not reach the code view");
    state.counters["refreshes_per_edit"] = double(host.refreshes - before) / double(edits);
}

BENCHMARK(BM_EditToView)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The widget stores its geometry when it goes; not into the user's settings.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return rovix::bench::exitStatus();
}
