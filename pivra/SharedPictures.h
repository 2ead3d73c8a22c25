#pragma once

#include <QString>

class QGraphicsItem;
class QGraphicsSvgItem;
class QSvgRenderer;

namespace Velkor::RovixPivra {

// One renderer per picture, shared by every item that shows it: a program of
// many rows would otherwise hold a parsed copy of each picture per card.
// The renderer lives as long as the application object.
QSvgRenderer* sharedPictureRenderer(const QString& fileName);

// A picture item with the shared renderer of fileName; the same item as one
// built from the file name itself.
QGraphicsSvgItem* newPictureItem(const QString& fileName, QGraphicsItem* parent = nullptr);

} // namespace Velkor::RovixPivra
