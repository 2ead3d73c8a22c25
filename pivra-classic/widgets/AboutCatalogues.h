#pragma once

// Registers the About dialog's catalogues (":/qtabout_<language>.qm") with
// Qt's resource system. They are compiled into this static library, where
// nothing else names them: a program that reaches them only through the
// library would otherwise leave them out. A program registers them before it
// installs its translators; the dialog calls this too. Calls after the first
// cost nothing.
void registerAboutCatalogues();
