#pragma once

#include <QLocale>
#include <QString>

namespace tovra {

// Installs the catalogue `prefix` + the language of `locale` (the system
// locale unless given) from `folder` in the running application. False when
// there is none.
bool load_trads(const QString& prefix, const QString& folder, const QLocale& locale = QLocale());

// Installs every catalogue the launcher shows texts from, in this order: its
// own ("launcher_"; the English one beneath the user's language, for what
// that lacks), the client library's (its remote connection texts and
// request errors), then Qt's ("qtdeclarative_", "qtbase_", "qtwebengine_").
// Last, the guard of every file dialog the launcher opens
// (PlainFileDialogMessages), whose catalogue must be asked first.
void installLauncherCatalogues();

} // namespace tovra
