#include "PivraPictures.h"

#include <QtGlobal>

// Outside any namespace: Q_INIT_RESOURCE declares the bundle's initialiser
// in the scope it is used in.
void registerPivraPictures()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(rovix_pivra_images);
        return true;
    }();
    Q_UNUSED(registered);
}
