#include "AboutCatalogues.h"

#include <QtGlobal>

// Outside any namespace: Q_INIT_RESOURCE declares the bundle's initialiser
// in the scope it is used in.
void registerAboutCatalogues()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(velkorqtabout);
        return true;
    }();
    Q_UNUSED(registered);
}
