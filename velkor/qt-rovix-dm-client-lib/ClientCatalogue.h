#pragma once

class QCoreApplication;

namespace tovra {

// Installs the library's own catalogue in `app` for the user's locale: the
// texts it shows users (remote connection progress, errors of requests,
// compilation results). A program calls it with its other catalogues; the
// catalogue is compiled into the library. False when there is none for the
// locale's languages: those texts then stay in English.
bool installClientCatalogue(QCoreApplication& app);

} // namespace tovra
