#pragma once

#include <QString>

namespace tovra {

// Installs the catalogue `prefix` + the system locale's language from
// `folder` in the running application. False when there is none.
bool load_trads(const QString& prefix, const QString& folder);

// Installs every catalogue the launcher shows texts from, in this order: its
// own ("launcher_"), the client library's (its remote connection texts and
// request errors), then Qt's ("qtdeclarative_", "qtbase_", "qtwebengine_").
void installLauncherCatalogues();

} // namespace tovra
