#include "Translations.h"

#include "ClientCatalogue.h"
#include "LauncherProgramLogging.h"
#include "PlainFileDialogMessages.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace tovra {

bool load_trads(const QString& prefix, const QString& folder, const QLocale& locale)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    qCDebug(lcLauncherProgram) << locale.name() << prefix << folder;
    if (translator->load(locale, prefix, QString(), folder)) {
        QCoreApplication::installTranslator(translator);
        return true;
    }
    qCDebug(lcLauncherProgram).noquote() << "Didn't load translation" << prefix;
    delete translator;
    return false;
}

void installLauncherCatalogues()
{
    const QString launcherPrefix = QStringLiteral("launcher_");
    const QString launcherFolder = QStringLiteral(":/translations");
    // Qt asks the catalogue installed last first: the English one goes in
    // under the user's, so that what a language's catalogue lacks (the
    // install page of Thonny, in most of them), or a locale without any
    // catalogue (C), falls back to English.
    const QLocale english(QLocale::English);
    load_trads(launcherPrefix, launcherFolder, english);
    if (QLocale().language() != english.language())
        load_trads(launcherPrefix, launcherFolder);
    if (!installClientCatalogue(*QCoreApplication::instance()))
        qCDebug(lcLauncherProgram) << "Didn't load translation dmclient_";
    const QString qtTranslations = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
    for (const char* prefix : {"qtdeclarative_", "qtbase_", "qtwebengine_"})
        load_trads(QString::fromLatin1(prefix), qtTranslations);
    PlainFileDialogMessages::install();
}

} // namespace tovra
