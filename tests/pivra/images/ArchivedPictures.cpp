#include "ArchivedPictures.h"

QString archivedPicturePath()
{
    // As the editor's library does: naming the bundle's initialiser keeps
    // the pictures in every program that calls this.
    Q_INIT_RESOURCE(rovix_pivra_images);
    return QStringLiteral(":/images/icons/rovixpivra.svgz");
}
