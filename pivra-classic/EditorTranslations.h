#pragma once

class QCoreApplication;

namespace Velkor {

// Installs the editor's translation catalogues for the user's locale, in
// this order: the editor's own texts ("velkorstudio_"), the compiler's
// messages ("compiler_"), the About dialog ("qtabout_"), the device-manager
// client library's texts ("dmclient_", compiled into the library) and Qt's
// standard dialogs ("qtbase_", from Qt's translations folder). The first
// three are compiled-in resources, so their bundles must be registered
// before. A catalogue missing for the locale costs only its texts. Last,
// the guard of every file dialog the editor opens
// (tovra::PlainFileDialogMessages), whose catalogue must be asked first.
void installEditorCatalogues(QCoreApplication& app);

} // namespace Velkor
