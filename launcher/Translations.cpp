#include "Translations.h"

#include "LauncherProgramLogging.h"

#include <QCoreApplication>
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

} // namespace tovra
