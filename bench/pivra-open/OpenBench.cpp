// Opening large programs: in the editor's own main window, from the Open
// command on a script file the editor saved to its first frame drawn, with
// the memory the open program holds; and with the pivra-dump tool, a whole run of
// the tool on a file. Both must grow linearly with the rows. Beside them,
// the Save command on the program with the longest code, which must cost
// no more than opening it.
#include "BenchFailure.h"
#include "BenchPrograms.h"
#include "BenchSamples.h"
#include "EditorUnderTest.h"
#include "RovixPivraApplication.h"
#include "Scene.h"
#include "ScriptFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <memory>
#include <unistd.h>

namespace {

using rovix::bench::Samples;
using Velkor::RovixPivra::Bench::EditorUnderTest;
using Velkor::RovixPivra::Bench::fullDocumentText;
using Velkor::RovixPivra::Bench::fullScript;
using Velkor::RovixPivra::Bench::proximityScript;
using Velkor::RovixPivra::Bench::soundScript;

// Resident memory of this process, in bytes.
qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

// A program opened in a window that has just come up, as after the
// editor's start: the file read, the program built, compiled and shown with
// its code, the cards drawn, and what the opening left for deletion deleted.
void open(benchmark::State& state, const QString& path)
{
    const int rows = int(state.range(0));
    if (path.isEmpty()) {
        rovix::bench::fail(state, "the editor did not save the program");
        return;
    }
    Samples samples;
    qint64 added = -1;
    for (auto _ : state) {
        auto editor = std::make_unique<EditorUnderTest>();
        // What the window that saved the file, or the one before, gave back
        // goes back to the system, so that the growth is the program's.
        malloc_trim(0);
        const qint64 before = residentBytes();
        const auto start = Samples::Clock::now();
        const bool painted = editor->isReady() && editor->open(path);
        samples.stop(state, start);
        if (added < 0)
            added = residentBytes() - before;
        if (!painted || editor->window().openedFileName() != path ||
            editor->scene()->setsCount() != rows + 1 || !editor->scene()->compilationResult.isSuccessful() ||
            !editor->warnings.isEmpty()) {
            rovix::bench::fail(state, "the program was not opened, compiled and drawn: " +
                                          editor->warnings.join(QLatin1Char(' ')).toStdString());
            break;
        }
        editor.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["resident_MiB"] = double(added) / (1024.0 * 1024.0);
    state.counters["KiB_per_row"] = double(added) / 1024.0 / rows;
    samples.report(state);
}

// The program the edits start from (a proximity event, the top colour and
// the motors in each row); 3,999 rows is the largest program a file holds,
// with the empty last row.
void BM_Open(benchmark::State& state)
{
    open(state, proximityScript(int(state.range(0))));
}
BENCHMARK(BM_Open)->Arg(100)->Arg(1000)->Arg(3999)->Iterations(5)->UseManualTime()->Unit(
    benchmark::kMillisecond);

// Rows of eight cards each; a file holds no more than some 2,500 of them.
void BM_OpenFullRows(benchmark::State& state)
{
    open(state, fullScript(int(state.range(0))));
}
BENCHMARK(BM_OpenFullRows)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The longest code a row gives: a proximity event testing each sensor
// between its thresholds and six sound cards; 3,999 rows with the empty
// last one, the largest program a file holds.
void BM_OpenSoundRows(benchmark::State& state)
{
    open(state, soundScript(int(state.range(0))));
}
BENCHMARK(BM_OpenSoundRows)
    ->Arg(1000)
    ->Arg(3999)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The Save command on the program of BM_OpenSoundRows, opened in the
// window from a copy of its script file: the code and the cards written
// again, byte for byte as the editor wrote them before.
void BM_SaveSoundRows(benchmark::State& state)
{
    const QString saved = soundScript(int(state.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("program.kesh"));
    const QByteArray before = contentOf(saved);
    EditorUnderTest editor;
    if (saved.isEmpty() || !dir.isValid() || !QFile::copy(saved, path) || !editor.isReady() ||
        !editor.open(path) || !editor.warnings.isEmpty()) {
        rovix::bench::fail(state, "the program was not saved and opened");
        return;
    }
    Samples samples;
    for (auto _ : state) {
        const auto start = Samples::Clock::now();
        const bool written = editor.window().saveFile(false);
        samples.stop(state, start);
        if (!written || !editor.warnings.isEmpty() || contentOf(path) != before) {
            rovix::bench::fail(state, "the program was not saved as it was: " +
                                          editor.warnings.join(QLatin1Char(' ')).toStdString());
            break;
        }
    }
    state.counters["file_MiB"] = double(before.size()) / (1024.0 * 1024.0);
    samples.report(state);
}
BENCHMARK(BM_SaveSoundRows)
    ->Arg(1000)
    ->Arg(3999)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_PivraDump(benchmark::State& state)
{
    const int rows = int(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("program.xml"));
    QFile file(path);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) ||
        file.write(fullDocumentText(rows).toUtf8()) < 0 || !file.flush()) {
        rovix::bench::fail(state, "cannot write the program file");
        return;
    }
    file.close();
    Samples samples;
    for (auto _ : state) {
        QProcess dump;
        dump.setProcessChannelMode(QProcess::SeparateChannels);
        const auto start = Samples::Clock::now();
        dump.start(QStringLiteral(PIVRA_DUMP), {path});
        const bool finished = dump.waitForFinished(600000);
        samples.stop(state, start);
        if (!finished || dump.exitStatus() != QProcess::NormalExit || dump.exitCode() != 0 ||
            !dump.readAllStandardOutput().startsWith("{\"ok\": true")) {
            rovix::bench::fail(state, "pivra-dump did not compile the program");
            break;
        }
    }
    samples.report(state);
}
BENCHMARK(BM_PivraDump)->Arg(1000)->Arg(3000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
