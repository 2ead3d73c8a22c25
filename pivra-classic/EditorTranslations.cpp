/*
 * Installs translators one at a time through installCatalogue, which creates each as a child of
 * the application and installs it only if a catalogue for the current locale loads; failures go to
 * the debug log.
 */
#include "EditorTranslations.h"

#include "ClientCatalogue.h"
#include "EditorLogging.h"
#include "PlainFileDialogMessages.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace Velkor {

namespace {

void installCatalogue(QCoreApplication& app, const QString& prefix, const QString& folder)
{
    // Owned by the application whether it loads or not: it lives as long as
    // the texts it translates.
    auto* translator = new QTranslator(&app);
    qCDebug(lcEditorProgram) << QLocale().name() << prefix << folder;
    // The catalogue name ends in its own separator, so the empty prefix argument gives file names
    // such as "velkorstudio_de".
    if (!translator->load(QLocale(), prefix, QString(), folder)) {
        qCDebug(lcEditorProgram) << "Didn't load translation" << prefix;
        return;
    }
    app.installTranslator(translator);
}

} // namespace

void installEditorCatalogues(QCoreApplication& app)
{
    installCatalogue(app, QStringLiteral("velkorstudio_"), QStringLiteral(":/translations"));
    installCatalogue(app, QStringLiteral("compiler_"), QStringLiteral(":/translations"));
    installCatalogue(app, QStringLiteral("qtabout_"), QStringLiteral(":/"));
    if (!tovra::installClientCatalogue(app))
        qCDebug(lcEditorProgram) << "Didn't load translation dmclient_";
    // Read from the Qt installation's translations folder rather than from the resources.
    installCatalogue(app, QStringLiteral("qtbase_"), QLibraryInfo::location(QLibraryInfo::TranslationsPath));
    tovra::PlainFileDialogMessages::install();
}

} // namespace Velkor
