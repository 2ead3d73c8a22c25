/*
 * Has each benchmark program written to disk once per run by a real editor: the text is parsed,
 * loaded into a fresh EditorUnderTest and saved through Save as, and the resulting path is cached
 * under the program's name.
 */
#include "ScriptFiles.h"

#include "BenchPrograms.h"
#include "EditorUnderTest.h"
#include "RovixVisualProgramming.h"

#include <QDomDocument>
#include <QHash>
#include <QTemporaryDir>

namespace Velkor::RovixPivra::Bench {

namespace {

// The file `name` in the run's folder, saved by the editor from the program
// text the first time it is asked for.
QString savedScript(const QString& name, const std::function<QString()>& programText)
{
    // Static, so the folder and its files outlive every benchmark and are removed only at exit.
    static QTemporaryDir folder;
    static QHash<QString, QString> saved;
    if (saved.contains(name))
        return saved.value(name);
    const QString path = folder.filePath(name + QStringLiteral(".kesh"));
    QDomDocument program;
    EditorUnderTest editor;
    // Any failing step, a warning included, stops the chain; the empty result is cached too, so a
    // failed save is not retried.
    const bool written = folder.isValid() && editor.isReady() && program.setContent(programText()) &&
                         editor.widget()->loadFromDom(program, false) && editor.saveAs(path) &&
                         editor.warnings.isEmpty();
    saved.insert(name, written ? path : QString());
    return saved.value(name);
}

} // namespace

QString fullScript(int rows)
{
    return savedScript(QStringLiteral("full-%1").arg(rows), [rows] { return fullDocumentText(rows); });
}

QString proximityScript(int rows)
{
    return savedScript(QStringLiteral("proximity-%1").arg(rows),
                       [rows] { return proximityDocumentText(rows); });
}

QString soundScript(int rows)
{
    return savedScript(QStringLiteral("sound-%1").arg(rows), [rows] { return soundDocumentText(rows); });
}

} // namespace Velkor::RovixPivra::Bench
