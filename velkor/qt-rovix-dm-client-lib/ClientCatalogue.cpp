#include "ClientCatalogue.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

// The catalogues sit in a resource bundle of this static library: naming
// its initialiser makes the linker keep it. (Q_INIT_RESOURCE declares the
// initialiser where it is used, so this stays in the global namespace.)
static void registerClientCatalogues()
{
    Q_INIT_RESOURCE(dmclient);
}

namespace tovra {

bool installClientCatalogue(QCoreApplication& app)
{
    registerClientCatalogues();
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale(), QStringLiteral("dmclient_"), QString(),
                          QStringLiteral(":/translations"))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace tovra
