/*
 * Both public calls go to one helper that builds a QFileDialog, runs it modally and returns the
 * chosen path, or an empty string when cancelled. The dialog is held in a FileDialogPointer, so it
 * is always deleted through FileDialogDeleter.
 */
#include "FileNameQuestions.h"

#include "FileDialogDeleter.h"

#include <QFileDialog>
#include <QUrl>

namespace tovra {

namespace {

QString ask(QWidget* parent, const QString& caption, const QString& startPath, const QString& filter,
            QString* selectedFilter, bool saving)
{
    // As Qt's own functions set their dialog up: the start path names the
    // folder and, when it is no folder, the file chosen at first.
    FileDialogPointer dialog(new QFileDialog(parent, caption, startPath, filter));
    dialog->setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Only file URLs are offered, so the choice is normally a local file.
    dialog->setSupportedSchemes({QStringLiteral("file")});
    if (saving)
        dialog->setAcceptMode(QFileDialog::AcceptSave);
    if (selectedFilter && !selectedFilter->isEmpty())
        dialog->selectNameFilter(*selectedFilter);
    if (dialog->exec() != QDialog::Accepted)
        return QString();
    // The chosen filter is written back only when the dialog is accepted; a cancel leaves the
    // caller's value as it was.
    if (selectedFilter)
        *selectedFilter = dialog->selectedNameFilter();
    const QUrl chosen = dialog->selectedUrls().value(0);
    // A local URL becomes a path and an empty URL an empty string; any other URL is returned as
    // its text.
    return chosen.isLocalFile() || chosen.isEmpty() ? chosen.toLocalFile() : chosen.toString();
}

} // namespace

QString FileNameQuestions::askOpenFileName(QWidget* parent, const QString& caption, const QString& startPath,
                                           const QString& filter)
{
    return ask(parent, caption, startPath, filter, nullptr, false);
}

QString FileNameQuestions::askSaveFileName(QWidget* parent, const QString& caption, const QString& startPath,
                                           const QString& filter, QString* selectedFilter)
{
    return ask(parent, caption, startPath, filter, selectedFilter, true);
}

} // namespace tovra
