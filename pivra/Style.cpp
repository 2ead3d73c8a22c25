/*
 * Defines the editor's shared sizes and colours, and picks card colours by type from three
 * six-entry palettes. One current colour index, shared by every caller, selects the entry that
 * blockCurrentColor returns. blockSetCurrentColorIndex ignores any index past the palette.
 * pixmapFromSVG renders a picture into a square pixmap that starts transparent.
 */
#include "Style.h"

#include "CardsLogging.h"

#include <QPainter>
#include <QSvgRenderer>

namespace Velkor {
namespace RovixPivra {

const int Style::blockWidth = 256;
const int Style::blockHeight = 256;
const int Style::blockSpacing = 40;
const int Style::blockDropAreaBorderWidth = 10;
const double Style::blockDropAreaSaturationFactor = 0.7;
const double Style::blockDropAreaValueFactor = 1.0;

const int Style::addRemoveButtonWidth = 64;
const int Style::addRemoveButtonHeight = 64;
const int Style::removeBlockButtonWidth = 58;
const int Style::removeBlockButtonHeight = 58;

const int Style::eventActionsSetColumnWidth = 40;
const int Style::eventActionsSetRowStep = 440;
const int Style::eventActionsSetCornerSize = 5;
const QColor Style::eventActionsSetBackgroundColors[2] = {QColor(234, 234, 234), QColor(255, 255, 180)};
const QColor Style::eventActionsSetForegroundColors[2] = {QColor(204, 204, 204), QColor(237, 237, 80)};
const int Style::eventActionsSetActionLimit = 6;
const int Style::eventActionsSetBoundingMargin = 4;
const int Style::eventActionsSetBottomBandHeight = 50;
const int Style::eventActionsSetOutlineWidth = 8;
const QColor Style::eventActionsSetDuplicateOutlineColor(Qt::red);
const QColor Style::eventActionsSetBlinkOutlineColor(0xf5, 0xe8, 0x00);
const int Style::eventActionsSetBlinkDurationMs = 300;
// The blink marker picture is 60 x 160 units, shown left of the band.
const int Style::eventActionsSetBlinkMarkerWidth = 60;
const int Style::eventActionsSetBlinkMarkerHeight = 160;
const int Style::eventActionsSetBlinkMarkerGap = 30;
const char* const Style::eventActionsSetNumberFontFamily = "Arial";
const int Style::eventActionsSetNumberFontPointSize = 50;
const int Style::eventActionsSetNumberBoxSize = 128;
const QColor Style::eventActionsSetErrorMarkColor = QColor(Qt::red).lighter(150);
const int Style::eventActionsSetErrorMarkGap = 20;
const int Style::eventActionsSetErrorMarkHalfWidth = 40;
const int Style::eventActionsSetErrorMarkHeight = 30;

const int Style::addRemoveButtonCornerSize = 5;
const QColor Style::addRemoveButtonBackgroundColor(170, 170, 170);

const QColor Style::unusedButtonFillColor(220, 220, 220);
const QColor Style::unusedButtonStrokeColor(Qt::lightGray);

// The event, state and action palettes each hold six colours, and one index selects an entry in
// all three.
const QVector<QColor> Style::eventColors = {QColor(246, 135, 31), QColor(155, 48, 255),
                                            QColor(67, 205, 128), QColor(255, 215, 0),
                                            QColor(255, 97, 3),   QColor(125, 158, 192)};
// Only the first state colour differs; the other five entries are equal.
const QVector<QColor> Style::stateColors = {QColor(0, 218, 3),   QColor(122, 204, 0), QColor(122, 204, 0),
                                            QColor(122, 204, 0), QColor(122, 204, 0), QColor(122, 204, 0)};
const QVector<QColor> Style::actionColors = {QColor(0, 150, 219),  QColor(159, 182, 205),
                                             QColor(0, 197, 205),  QColor(255, 99, 71),
                                             QColor(142, 56, 142), QColor(56, 142, 142)};

// Starts at the first entry of each palette, and changes only through blockSetCurrentColorIndex.
int Style::currentColorIndex = 0;

// Any type other than event or state takes the action palette. QVector::at asserts in debug builds
// on an index of six or more.
QColor Style::blockColor(const QString& type, unsigned index)
{
    if (type == QLatin1String("event"))
        return eventColors.at(index);
    if (type == QLatin1String("state"))
        return stateColors.at(index);
    return actionColors.at(index);
}

QColor Style::blockCurrentColor(const QString& type)
{
    return blockColor(type, currentColorIndex);
}

void Style::blockSetCurrentColorIndex(unsigned index)
{
    // The bound is taken from the event palette. Since every palette holds six colours, any index
    // accepted here is valid for each type.
    if (index < blockColorsCount())
        currentColorIndex = int(index);
}

unsigned Style::blockColorsCount()
{
    return unsigned(eventColors.size());
}

QPixmap pixmapFromSVG(const QString& fileName, int size)
{
    // The pixmap is filled transparent first, so a file that cannot be read still yields an empty
    // picture of the asked size.
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(fileName);
    if (!renderer.isValid()) {
        qCWarning(lcPivraCards) << "cannot read the picture" << fileName;
        return pixmap;
    }
    QPainter painter(&pixmap);
    // render with no target rectangle scales the whole picture to the painter's device, here size
    // by size.
    renderer.render(&painter);
    return pixmap;
}

} // namespace RovixPivra
} // namespace Velkor
