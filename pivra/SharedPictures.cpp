/*
 * Hands out one SVG renderer per picture file, kept in a function-local table, and builds picture
 * items that draw with that shared renderer.
 */
#include "SharedPictures.h"

#include "PivraPictures.h"

#include <QCoreApplication>
#include <QGraphicsSvgItem>
#include <QHash>
#include <QPointer>
#include <QSvgRenderer>

namespace Velkor::RovixPivra {

QSvgRenderer* sharedPictureRenderer(const QString& fileName)
{
    registerPivraPictures();
    static QHash<QString, QPointer<QSvgRenderer>> renderers;
    // operator[] inserts a null guarded pointer for a new name, so the check below also builds the
    // renderer on first use.
    QPointer<QSvgRenderer>& renderer = renderers[fileName];
    // Gone with an earlier application object: read again.
    if (!renderer)
        renderer = new QSvgRenderer(fileName, QCoreApplication::instance());
    return renderer;
}

QGraphicsSvgItem* newPictureItem(const QString& fileName, QGraphicsItem* parent)
{
    auto* item = new QGraphicsSvgItem(parent);
    item->setSharedRenderer(sharedPictureRenderer(fileName));
    return item;
}

} // namespace Velkor::RovixPivra
