/*
 * Runs a scripted editor session: the constructor swaps the file dialogs and load warnings for
 * answers that return the script path or print to standard error, then polls every 100 ms until
 * the editing widget exists. openAndAct then opens the script, saves it or presses Load & Run, and
 * schedules a picture of the window a second later. Every step reports one line starting with
 * "automation:".
 */
#include "EditorAutomation.h"

#include "EditorDialogs.h"
#include "EditorLogging.h"
#include "LoadWarning.h"
#include "RovixPivraApplication.h"
#include "RovixVisualProgramming.h"

#include <QPixmap>
#include <QTimer>

#include <cstdio>

namespace Velkor {

namespace {

void report(const QString& line)
{
    std::fprintf(stderr, "automation: %s\n", qPrintable(line));
    // Flushed at once so each line is visible even if the process ends right after.
    std::fflush(stderr);
}

} // namespace

EditorAutomation* EditorAutomation::fromEnvironment(RovixPivraApplication* window)
{
    const QString script = qEnvironmentVariable("ROVIX_PIVRA_AUTOMATION_OPEN");
    if (script.isEmpty())
        return nullptr;
    return new EditorAutomation(window, script, !qEnvironmentVariableIsEmpty("ROVIX_PIVRA_AUTOMATION_SAVE"),
                                qEnvironmentVariable("ROVIX_PIVRA_AUTOMATION_PICTURE"));
}

EditorAutomation::EditorAutomation(RovixPivraApplication* window, const QString& script, bool save,
                                   const QString& picture)
    : QObject(window), window(window), script(script), save(save), picture(picture)
{
    // Save questions get an empty answer, which counts as a cancel; open questions get the script
    // path; warnings become report lines.
    EditorDialogs::replace({
        [](const QString&) { return QString(); },
        [this](const QString&) { return this->script; },
        [](const QString& title, const QString& text) { report(title + ": " + text); },
    });
    // Problems found while reading a program are reported, not asked about.
    RovixPivra::LoadWarning::setHandler(
        [](const QString& title, const QString& text) { report(title + ": " + text); });
    waitForRobot();
}

void EditorAutomation::waitForRobot()
{
    // The editing widget exists once the robot is ready.
    if (window->findChild<RovixPivra::RovixVisualProgramming*>())
        QTimer::singleShot(300, this, &EditorAutomation::openAndAct);
    else
        QTimer::singleShot(100, this, &EditorAutomation::waitForRobot);
}

void EditorAutomation::openAndAct()
{
    auto* widget = window->findChild<RovixPivra::RovixVisualProgramming*>();
    window->openFile();
    report(QStringLiteral("opened %1").arg(window->openedFileName()));
    if (save) {
        // A failure is reported by the warning the window gives.
        report(window->saveFile(false) ? QStringLiteral("saved") : QStringLiteral("not saved"));
    } else {
        widget->run();
        report(QStringLiteral("pressed Load & Run"));
    }
    if (!picture.isEmpty())
        QTimer::singleShot(1000, this, &EditorAutomation::takePicture);
}

void EditorAutomation::takePicture()
{
    // grab renders the window itself rather than the screen; the image format follows the suffix
    // of the picture's name.
    const bool saved = window->grab().save(picture);
    report(saved ? QStringLiteral("picture %1").arg(picture) : QStringLiteral("picture failed"));
}

} // namespace Velkor
