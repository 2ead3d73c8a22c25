// Edits of a program in the editor's main window, each timed from the input
// to the first frame drawn after it (the code view, refreshed before that
// frame, shows in it), with what the input left for deletion deleted; then
// the Undo of each edit and its Redo, clicked on the toolbar. The program is
// the one of proximityDocumentText, saved by the editor and opened from the
// file; every iteration starts from it as opened (loaded again, untimed) and
// at rest: the animations that loading starts on every card it gives a value
// have ended, as they have when a user edits an opened program (running,
// they would add their frames, which grow with the rows, to the first input).
//
// Entries are named edit/phase/rows, phase being "edit", "undo" or "redo",
// rows 100, 1000, 3998 (the largest program that a row can still be
// inserted into: a file holds 4,000 rows with the empty last one, and the
// editor refuses, with a message box, a row past that) or 4000: the bound
// itself, every row full and no empty row after the last, where every edit
// but the insertion of a row is measured.
#include "AddRemoveButton.h"
#include "BenchFailure.h"
#include "BenchPrograms.h"
#include "BenchSamples.h"
#include "Block.h"
#include "BlockButton.h"
#include "EditorUnderTest.h"
#include "EventActionsSet.h"
#include "GeometryShapeButton.h"
#include "KeshDocument.h"
#include "KeshEditor.h"
#include "ProgramBounds.h"
#include "RovixVisualProgramming.h"
#include "Scene.h"
#include "ScriptFiles.h"
#include "ViewDropRunner.h"

#include <QGraphicsView>
#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using rovix::bench::Samples;
using Velkor::RovixPivra::Block;
using Velkor::RovixPivra::BlockButton;
using Velkor::RovixPivra::Compiler;
using Velkor::RovixPivra::EventActionsSet;
using Velkor::RovixPivra::ProgramBounds;
using Velkor::RovixPivra::Bench::EditorUnderTest;
using Velkor::RovixPivra::Bench::ViewDropRunner;

// What the window shows of the program: its rows, its code, the marks and
// whether it can run. The code counts only while the program compiles: a
// program that does not keeps showing the code it had, greyed.
struct Shown
{
    QString rows;
    QString code;
    bool codeEnabled = false;
    Compiler::CompilationResult result;

    bool compiles() const { return result.isSuccessful(); }

    // What differs from `other`, empty when nothing does.
    std::string difference(const Shown& other) const
    {
        std::string parts;
        if (rows != other.rows)
            parts += " rows";
        if (compiles() && code != other.code)
            parts += " code";
        if (codeEnabled != other.codeEnabled)
            parts += " code view state";
        if (result.errorType != other.result.errorType || result.errorRow != other.result.errorRow ||
            result.otherRow != other.result.otherRow)
            parts += " compilation";
        return parts;
    }
};

Shown shown(const EditorUnderTest& editor)
{
    return {editor.scene()->toString(), editor.codeView()->toPlainText(), editor.codeView()->isEnabled(),
            editor.scene()->compilationResult};
}

using Input = std::function<void()>;

// Scrolls the cards' view to `item`, as the user would before the input,
// and returns where the item's centre is in the view.
QPoint bringIntoView(EditorUnderTest& editor, const QGraphicsItem* item)
{
    QGraphicsView* view = editor.cardsView();
    view->ensureVisible(item, 50, 50);
    EditorUnderTest::settle();
    return view->mapFromScene(item->sceneBoundingRect().center());
}

// A click on the item's centre; nothing when there is no such item, which
// the edit's check then reports.
Input clickOn(EditorUnderTest& editor, const QGraphicsItem* item)
{
    if (!item)
        return [] {};
    QWidget* viewport = editor.cardsView()->viewport();
    const QPoint at = bringIntoView(editor, item);
    return [viewport, at] { QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at); };
}

Input clickOn(QPushButton* button)
{
    return [button] { QTest::mouseClick(button, Qt::LeftButton); };
}

EventActionsSet* middleRow(const EditorUnderTest& editor, int rows)
{
    return editor.scene()->getSetRow(rows / 2);
}

// The last full row that offers a delete button: the one before the last
// row, which offers none, whether that last row is the empty one or, at the
// bound, a full one.
int lastRemovableRow(const EditorUnderTest& editor, int rows)
{
    return qMin(rows - 1, editor.scene()->setsCount() - 2);
}

// The first sensor of row 0's event card.
const QGraphicsItem* firstSensor(const EditorUnderTest& editor)
{
    for (const QGraphicsItem* child : editor.scene()->getSetRow(0)->getEventBlock()->childItems()) {
        if (dynamic_cast<const Velkor::RovixPivra::GeometryShapeButton*>(child))
            return child;
    }
    return nullptr;
}

// The add-row or the delete-row button of a row.
const QGraphicsItem* rowButton(const EventActionsSet* row, bool add)
{
    const QPointF pos = add ? row->getAddButtonPos() : row->getDeleteButtonPos();
    for (const QGraphicsItem* child : row->childItems()) {
        if (dynamic_cast<const Velkor::RovixPivra::AddRemoveButton*>(child) && child->pos() == pos)
            return child;
    }
    return nullptr;
}

// The palette's proximity card, dragged onto the event card of the middle
// row: a press on the palette button and a move, which starts the drag; the
// drop is delivered to the cards' view where the event card is.
Input dragProximityCard(EditorUnderTest& editor, int rows)
{
    BlockButton* palette = nullptr;
    for (BlockButton* button : editor.widget()->findChildren<BlockButton*>()) {
        if (button->getName() == QLatin1String("prox"))
            palette = button;
    }
    QWidget* viewport = editor.cardsView()->viewport();
    const QPoint target = bringIntoView(editor, middleRow(editor, rows)->getEventBlock());
    return [palette, viewport, target] {
        ViewDropRunner runner(viewport, target);
        const QPoint grip = palette->rect().center();
        QTest::mousePress(palette, Qt::LeftButton, Qt::NoModifier, grip);
        QMouseEvent move(QEvent::MouseMove, grip + QPoint(20, 0), palette->mapToGlobal(grip + QPoint(20, 0)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(palette, &move);
    };
}

struct Edit
{
    const char* name;
    // Brings the program as opened to the state the edit starts from.
    std::function<bool(EditorUnderTest&, int rows)> prepare;
    // Prepares one edit (scrolling to its place) and returns its input.
    std::function<Input(EditorUnderTest&, int rows)> input;
    // Whether the input made the edit, from what was shown before and after.
    std::function<bool(const EditorUnderTest&, int rows, const Shown& before, const Shown& after)> made;
    const char* notMade;
    // The edit adds a row, which a program at the bound has no room for.
    bool addsRow = false;
};

bool codeChanged(const Shown& before, const Shown& after)
{
    return after.compiles() && after.codeEnabled && after.code != before.code;
}

// A click on the delete button of the row that `which` picks.
Edit rowRemoval(const char* name, int (*which)(const EditorUnderTest&, int rows))
{
    // The picked row's text, which no row holds once it went: every row of
    // the program differs from the others.
    auto picked = std::make_shared<QString>();
    return {name, nullptr,
            [which, picked](EditorUnderTest& editor, int rows) {
                const EventActionsSet* row = editor.scene()->getSetRow(which(editor, rows));
                *picked = row->snapshotText();
                return clickOn(editor, rowButton(row, false));
            },
            // One full row fewer and the empty last row: at the bound too,
            // where the removal adds that empty row.
            [picked](const EditorUnderTest& editor, int rows, const Shown& before, const Shown& after) {
                const auto* scene = editor.scene();
                return scene->setsCount() == rows && scene->getSetRow(rows - 1)->isEmpty() &&
                       !scene->getSetRow(rows - 2)->isEmpty() && !after.rows.contains(*picked) &&
                       codeChanged(before, after);
            },
            "the click did not remove the row from the code"};
}

const std::vector<Edit>& edits()
{
    using Velkor::RovixPivra::Bench::twinRow;
    static const std::vector<Edit> list{
        {"CompileError", nullptr,
         [](EditorUnderTest& editor, int) { return clickOn(editor, firstSensor(editor)); },
         [](const EditorUnderTest&, int, const Shown&, const Shown& after) {
             return after.result.errorType == Compiler::DuplicateEvent && after.result.errorRow == twinRow &&
                    after.result.otherRow == 0 && !after.codeEnabled;
         },
         "the click did not make the program fail to compile with row 1 equal to its twin"},
        {"CompileAgain",
         [](EditorUnderTest& editor, int) {
             return editor.handle(clickOn(editor, firstSensor(editor))) &&
                    editor.scene()->compilationResult.errorType == Compiler::DuplicateEvent;
         },
         [](EditorUnderTest& editor, int) { return clickOn(editor, firstSensor(editor)); },
         [](const EditorUnderTest&, int, const Shown& before, const Shown& after) {
             return !before.compiles() && codeChanged(before, after);
         },
         "the click did not make the program compile again with new code"},
        {"RowInsertion", nullptr,
         [](EditorUnderTest& editor, int rows) {
             return clickOn(editor, rowButton(middleRow(editor, rows), true));
         },
         [](const EditorUnderTest& editor, int rows, const Shown& before, const Shown& after) {
             return editor.scene()->setsCount() == rows + 2 && codeChanged(before, after);
         },
         "the click did not insert a row shown in the code", true},
        rowRemoval("RowRemoval", [](const EditorUnderTest&, int rows) { return rows / 2; }),
        // Every row below the removed one moves up and takes a new number.
        rowRemoval("FirstRowRemoval", [](const EditorUnderTest&, int) { return 0; }),
        rowRemoval("LastRowRemoval", lastRemovableRow),
        {"CardDrop", nullptr, dragProximityCard,
         [](const EditorUnderTest& editor, int rows, const Shown& before, const Shown& after) {
             const Block* event = middleRow(editor, rows)->getEventBlock();
             return event && event->getValue(1) == 0 && event->getValue(2) == 0 && codeChanged(before, after);
         },
         "the drop did not replace the row's event in the code"},
        {"ValueEdit", nullptr,
         [](EditorUnderTest& editor, int rows) -> Input {
             Block* motors = middleRow(editor, rows)->getActionBlock(QStringLiteral("move"));
             bringIntoView(editor, motors);
             // A slider gesture: the value, then the undo step at its end.
             return [motors] {
                 motors->setValue(0, motors->getValue(0) == 100 ? -100 : 100);
                 emit motors->undoCheckpoint();
             };
         },
         [](const EditorUnderTest&, int, const Shown& before, const Shown& after) {
             return codeChanged(before, after);
         },
         "the slider did not change the code"},
    };
    return list;
}

enum class Phase
{
    Edit,
    Undo,
    Redo
};

QPushButton* toolButton(const EditorUnderTest& editor, const char* name)
{
    return editor.widget()->findChild<QPushButton*>(QLatin1String(name));
}

// Handles `input` and, when `samples` is given, records the time it took.
bool timed(EditorUnderTest& editor, const Input& input, benchmark::State& state, Samples* samples)
{
    EditorUnderTest::settle();
    const auto start = Samples::Clock::now();
    const bool painted = editor.handle(input);
    if (samples)
        samples->stop(state, start);
    return painted;
}

// The program as opened holds `rows` full rows and, below the bound, the
// empty last row after them.
bool openedAsNamed(const EditorUnderTest& editor, int rows)
{
    const auto* scene = editor.scene();
    const bool atBound = rows == ProgramBounds::maxRows;
    if (scene->setsCount() != (atBound ? rows : rows + 1) || (!atBound && !scene->getSetRow(rows)->isEmpty()))
        return false;
    for (int i = 0; i < rows; ++i) {
        if (scene->getSetRow(i)->isEmpty())
            return false;
    }
    return true;
}

// The program as opened, with a fresh undo history, in the state the edit
// starts from. A history in which an edit was undone would not do: the next
// edit's Undo brings back the undone state, not the state before the edit.
bool restart(EditorUnderTest& editor, const Edit& edit, const QDomDocument& program, int rows)
{
    const bool started =
        editor.widget()->loadFromDom(program, true) && (!edit.prepare || edit.prepare(editor, rows));
    EditorUnderTest::settle();
    return started && editor.waitForCardsAtRest();
}

void measure(benchmark::State& state, const Edit& edit, Phase phase, int rows)
{
    using Velkor::RovixPivra::Bench::proximityScript;
    const QString path = proximityScript(rows);
    EditorUnderTest editor;
    const QDomDocument program = Velkor::KeshDocument::read(path).visualProgram;
    if (path.isEmpty() || !editor.isReady() || !editor.open(path) ||
        !editor.scene()->compilationResult.isSuccessful() || program.isNull()) {
        rovix::bench::fail(state, "the program was not opened and compiled");
        return;
    }
    if (!openedAsNamed(editor, rows)) {
        rovix::bench::fail(state, "the program opened does not hold " + std::to_string(rows) +
                                      " full rows followed by the empty last row when there is room");
        return;
    }
    if (!restart(editor, edit, program, rows)) {
        rovix::bench::fail(state, "the program was not brought to the state the edit starts from");
        return;
    }
    const Shown start = shown(editor);
    QPushButton* undo = toolButton(editor, "edit-undo");
    QPushButton* redo = toolButton(editor, "edit-redo");
    Samples samples;
    bool first = true;
    for (auto _ : state) {
        if (!first && (!restart(editor, edit, program, rows) || !shown(editor).difference(start).empty())) {
            rovix::bench::fail(state, "the program was not brought to the state the edit starts from");
            break;
        }
        first = false;
        const Input input = edit.input(editor, rows);
        if (!timed(editor, input, state, phase == Phase::Edit ? &samples : nullptr) ||
            !edit.made(editor, rows, start, shown(editor))) {
            rovix::bench::fail(state, edit.notMade);
            break;
        }
        if (phase == Phase::Edit)
            continue;
        const Shown edited = shown(editor);
        if (!timed(editor, clickOn(undo), state, phase == Phase::Undo ? &samples : nullptr) ||
            !shown(editor).difference(start).empty()) {
            rovix::bench::fail(state, "Undo did not bring back the program before the edit:" +
                                          shown(editor).difference(start));
            break;
        }
        if (phase == Phase::Redo &&
            (!timed(editor, clickOn(redo), state, &samples) || !shown(editor).difference(edited).empty())) {
            rovix::bench::fail(state, "Redo did not bring back the edited program:" +
                                          shown(editor).difference(edited));
            break;
        }
    }
    samples.report(state);
}

// Fewer iterations for the larger programs, whose slow edits would
// otherwise take the whole run.
int iterationsFor(int rows)
{
    return rows <= 100 ? 10 : rows <= 1000 ? 5 : 3;
}

bool registerAll()
{
    const std::pair<Phase, const char*> phases[] = {
        {Phase::Edit, "edit"}, {Phase::Undo, "undo"}, {Phase::Redo, "redo"}};
    // The largest program a row can be inserted into, then the bound (see
    // above).
    for (const int rows : {100, 1000, 3998, ProgramBounds::maxRows}) {
        for (const Edit& edit : edits()) {
            if (edit.addsRow && rows == ProgramBounds::maxRows)
                continue;
            for (const auto& [phase, phaseName] : phases) {
                const std::string name =
                    std::string(edit.name) + "/" + phaseName + "/" + std::to_string(rows);
                benchmark::RegisterBenchmark(name.c_str(),
                                             [&edit, phase = phase, rows](benchmark::State& state) {
                                                 measure(state, edit, phase, rows);
                                             })
                    ->Iterations(iterationsFor(rows))
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    return true;
}

[[maybe_unused]] const bool registered = registerAll();

} // namespace
