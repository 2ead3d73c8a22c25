#include "FileDialogDeleter.h"

#include "WholeSettings.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

namespace tovra {

namespace {

// The scope and name under which Qt's file dialogs keep their state.
const QString kQtDialogsOrganisation = QStringLiteral("QtProject");

// A folder that cannot be made (a file stands in its way): settings
// written into it are refused before any byte is written.
const QString kNoFolder = QStringLiteral("/dev/null");

// Only while the dialog is destroyed: every user-scope settings file of the
// program is looked for in `folder` meanwhile.
void deleteWritingStateTo(QFileDialog* dialog, const QString& folder, const QString& userFolder)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    delete dialog;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, userFolder);
}

} // namespace

void FileDialogDeleter::operator()(QFileDialog* dialog) const
{
    const QSettings state(QSettings::UserScope, kQtDialogsOrganisation);
    const QString userFolder = QFileInfo(state.fileName()).path();
    rovix::file_size_limit::WholeSettings whole(state);
    bool deleted = false;
    whole.commit([&](QSettings& scratch) {
        deleteWritingStateTo(dialog, QFileInfo(scratch.fileName()).path(), userFolder);
        deleted = true;
    });
    if (deleted)
        return;
    // Nothing can be written (the warning says why): nor may Qt write it.
    deleteWritingStateTo(dialog, kNoFolder, userFolder);
}

} // namespace tovra
