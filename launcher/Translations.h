#pragma once

#include <QString>

namespace tovra {

// Installs the catalogue `prefix` + the system locale's language from
// `folder` in the running application. False when there is none.
bool load_trads(const QString& prefix, const QString& folder);

} // namespace tovra
