#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QVector>

namespace Velkor {
namespace RovixPivra {

// Geometry and colours shared by every card, row and button of the editor.
class Style
{
public:
    static const int blockWidth;
    static const int blockHeight;
    static const int blockSpacing;
    static const int blockDropAreaBorderWidth;
    static const double blockDropAreaSaturationFactor;
    static const double blockDropAreaValueFactor;

    static const int addRemoveButtonWidth;
    static const int addRemoveButtonHeight;
    static const int removeBlockButtonWidth;
    static const int removeBlockButtonHeight;

    static const int eventActionsSetColumnWidth;
    static const int eventActionsSetRowStep;
    static const int eventActionsSetCornerSize;
    static const QColor eventActionsSetBackgroundColors[2];
    static const QColor eventActionsSetForegroundColors[2];
    // A row holds each of the six action cards at most once.
    static const int eventActionsSetActionLimit;
    static const int eventActionsSetBoundingMargin;
    // Below the band, room for the error mark under a slot.
    static const int eventActionsSetBottomBandHeight;
    static const int eventActionsSetOutlineWidth;
    static const QColor eventActionsSetDuplicateOutlineColor;
    static const QColor eventActionsSetBlinkOutlineColor;
    static const int eventActionsSetBlinkDurationMs;
    static const int eventActionsSetBlinkMarkerWidth;
    static const int eventActionsSetBlinkMarkerHeight;
    static const int eventActionsSetBlinkMarkerGap;
    static const char* const eventActionsSetNumberFontFamily;
    static const int eventActionsSetNumberFontPointSize;
    static const int eventActionsSetNumberBoxSize;
    static const QColor eventActionsSetErrorMarkColor;
    static const int eventActionsSetErrorMarkGap;
    static const int eventActionsSetErrorMarkHalfWidth;
    static const int eventActionsSetErrorMarkHeight;

    static const int addRemoveButtonCornerSize;
    static const QColor addRemoveButtonBackgroundColor;

    static const QColor unusedButtonFillColor;
    static const QColor unusedButtonStrokeColor;

    static QColor blockColor(const QString& type, unsigned index);
    static QColor blockCurrentColor(const QString& type);
    static void blockSetCurrentColorIndex(unsigned index);
    static unsigned blockColorsCount();

private:
    static const QVector<QColor> eventColors;
    static const QVector<QColor> stateColors;
    static const QVector<QColor> actionColors;
    static int currentColorIndex;
};

// A size x size pixmap holding the whole SVG picture; transparent when the file cannot be read.
QPixmap pixmapFromSVG(const QString& fileName, int size);

} // namespace RovixPivra
} // namespace Velkor
