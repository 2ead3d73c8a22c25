#include "ArchivedPictures.h"

QString archivedPicturePath()
{
    return QStringLiteral(":/images/icons/rovixpivra.svgz");
}
