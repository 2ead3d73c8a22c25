// The main window's script-file commands: saving and opening Kesh files.

#include "RovixPivraApplication.h"

#include "EditorDialogs.h"
#include "EditorLogging.h"
#include "KeshDocument.h"
#include "RovixGroup.h"
#include "RovixNode.h"
#include "RovixVisualProgramming.h"
#include "Scene.h"
#include "WholeSettings.h"
#include "XmlInput.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace Velkor {

namespace {

const QString kFileNameKey = QStringLiteral("RovixPivraClassic/fileName");

std::optional<KeshRobot> robotOf(const std::shared_ptr<tovra::RovixNode>& node)
{
    if (!node)
        return std::nullopt;
    KeshRobot robot{node->name(), node->uuid(), {}, {}};
    if (const auto group = node->group()) {
        robot.events = group->eventsDescriptions();
        robot.constants = group->sharedVariables();
    }
    return robot;
}

// The folder the next file dialog opens in.
void rememberFileName(const QString& path)
{
    rovix::file_size_limit::WholeSettings settings{QSettings()};
    settings.setValue(kFileNameKey, path);
    settings.commit();
}

} // namespace

bool RovixPivraApplication::saveFile(bool saveAs)
{
    if (!editingWidget)
        return false;

    const QString previousFile = openedFile;
    if (saveAs || openedFile.isEmpty()) {
        QString startPath;
        if (saveAs && !openedFile.isEmpty()) {
            startPath = openedFile;
        } else {
            const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            startPath = QFileInfo(QSettings().value(kFileNameKey, documents).toString()).path();
        }
        const QString chosen = EditorDialogs::askSavePath(startPath);
        if (chosen.isEmpty())
            return false;
        openedFile = chosen;
    }
    openedFile = KeshDocument::withSuffix(openedFile);

    // The code of the cards as they are: none while they do not compile (the
    // code view then still shows older code, which the cards no longer say).
    const QString code = editingWidget->getScene()->getCode().join(QString());
    // Asking for the visual program marks it saved; should writing fail, the
    // program is marked modified again.
    const bool wasModified = editingWidget->isModified();
    const QDomDocument document = KeshDocument::build(robotOf(heldNode), code, editingWidget->saveToDom());
    QString error;
    if (!KeshDocument::write(openedFile, document, &error)) {
        qCWarning(lcEditorProgram) << "Saving" << openedFile << "failed:" << error;
        const QString failedPath = openedFile;
        // Nothing was written: the window keeps naming the file it had.
        openedFile = previousFile;
        if (wasModified)
            editingWidget->getScene()->setModified(true);
        // Asking for the visual program put the new name in the title; an
        // unmodified program gets no other refresh of it.
        updateWindowTitle(editingWidget->isModified());
        EditorDialogs::warn(
            this, tr("Saving"),
            tr("The script could not be saved to %0: %1").arg(QDir::toNativeSeparators(failedPath), error));
        return false;
    }
    rememberFileName(openedFile);
    return true;
}

void RovixPivraApplication::openFile()
{
    if (!editingWidget || !editingWidget->preDiscardWarningDialog(false))
        return;

    QString startPath = openedFile;
    if (startPath.isEmpty()) {
        const QStringList documents = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
        startPath = QSettings().value(kFileNameKey, documents.value(0)).toString();
    }
    const QString path = EditorDialogs::askOpenPath(startPath);
    if (path.isEmpty())
        return;

    const KeshDocument::ReadResult read = KeshDocument::read(path);
    switch (read.outcome) {
    case KeshDocument::ReadResult::Unreadable:
        EditorDialogs::warn(
            this, tr("Loading"),
            tr("The file %0 could not be read: %1.").arg(QDir::toNativeSeparators(path), read.errorMessage));
        return;
    case KeshDocument::ReadResult::TooLarge:
        EditorDialogs::warn(this, tr("Loading"),
                            tr("The file %0 is %1, more than any script needs; file ignored.")
                                .arg(QDir::toNativeSeparators(path), RovixPivra::XmlInput::sizeLimitText()));
        return;
    case KeshDocument::ReadResult::MalformedXml:
        EditorDialogs::warn(this, tr("Loading"),
                            tr("Error in XML source file: %0 at line %1, column %2")
                                .arg(read.errorMessage)
                                .arg(read.errorLine)
                                .arg(read.errorColumn));
        return;
    case KeshDocument::ReadResult::NoVisualProgram:
        EditorDialogs::warn(this, tr("Loading"),
                            tr("No Rovix Pivra data were found in the script file, file ignored."));
        return;
    case KeshDocument::ReadResult::Loaded:
        // A program the editor cannot hold is refused with a warning and
        // changes nothing, the file name included.
        if (!editingWidget->loadFromDom(read.visualProgram, true, read.columns))
            return;
        openedFile = path;
        rememberFileName(openedFile);
        updateWindowTitle(editingWidget->isModified());
        return;
    }
}

QString RovixPivraApplication::openedFileName() const
{
    return openedFile;
}

} // namespace Velkor
