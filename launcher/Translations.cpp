#include "Translations.h"

#include "ClientCatalogue.h"
#include "LauncherProgramLogging.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tovra {

bool load_trads(const QString& prefix, const QString& folder)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    qCDebug(lcLauncherProgram) << QLocale().name() << prefix << folder;
    if (translator->load(QLocale(), prefix, QString(), folder)) {
        QCoreApplication::installTranslator(translator);
        return true;
    }
    qCDebug(lcLauncherProgram).noquote() << "Didn't load translation" << prefix;
    delete translator;
    return false;
}

void installLauncherCatalogues()
{
    load_trads(QStringLiteral("launcher_"), QStringLiteral(":/translations"));
    if (!installClientCatalogue(*QCoreApplication::instance()))
        qCDebug(lcLauncherProgram) << "Didn't load translation dmclient_";
    const QString qtTranslations = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
    for (const char* prefix : {"qtdeclarative_", "qtbase_", "qtwebengine_"})
        load_trads(QString::fromLatin1(prefix), qtTranslations);
}

} // namespace tovra
