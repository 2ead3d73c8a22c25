// Fitting the toolbar and palettes to the widget's size, and the Run
// button's pulse while a compiled program waits to be loaded.

#include "BlockButton.h"
#include "RovixVisualProgramming.h"

#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QSpacerItem>
#include <QStyle>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace Velkor::RovixPivra {

namespace {

// The palettes are sized in card units: six cards of 256 units one above the
// other must fit the height, two palettes and the rows between them the width.
constexpr double paletteCardsHeight = 1536;
constexpr double paletteWidthUnits = 1600;
// Multiplies a palette scale into pixels: a scale of 0.25 gives cards, and palette icons, of 64
// pixels.
constexpr double cardSize = 256;

// Each channel of two 32-bit pixels mixed with weights out of 256.
QRgb mix(QRgb p, QRgb g, int a, int b)
{
    // Each channel is a weighted sum shifted down by 8. Because callers pass a + b = 255, the
    // largest result is 255 * 255 >> 8 = 254, so no channel carries into the next. Example: 200
    // and 0 with a = 255 gives 199.
    auto channel = [&](int shift) {
        const int value = ((int((p >> shift) & 0xff) * a + int((g >> shift) & 0xff) * b) >> 8);
        return QRgb(value) << shift;
    };
    // Alpha (shift 24) is mixed with the same weights as the colours, so premultiplied colours
    // stay at or below their alpha.
    return channel(24) | channel(16) | channel(8) | channel(0);
}

// The reader renders the SVG directly at `size`; a failed read gives a null image, which the
// callers' format check turns away.
QImage readScaled(const QString& fileName, const QSize& size)
{
    QImageReader reader(fileName);
    reader.setScaledSize(size);
    return reader.read();
}

} // namespace

// The largest scale at which six stacked cards fit the vertical room and 1600 units fit the
// horizontal room. Example: 768 pixels of height and 1600 of width give min(0.5, 1.0) = 0.5.
float RovixVisualProgramming::computeScale(QResizeEvent* event, int iconSize)
{
    const QStyle* s = style();
    const int width = event->size().width();
    const int height = event->size().height();
    const int labelHeight = std::max(eventsLabel->height(), actionsLabel->height());
    const int buttonMargin = s->pixelMetric(QStyle::PM_ButtonMargin);
    const int frameWidth = s->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // Two toolbar rows of `iconSize` with their margins are subtracted, so the result depends on
    // the icon size; resizeEvent therefore calls this twice.
    const int vertical = height - labelHeight - 4 * (buttonMargin + frameWidth) -
                         s->pixelMetric(QStyle::PM_LayoutVerticalSpacing) -
                         2 * (iconSize + s->pixelMetric(QStyle::PM_LayoutTopMargin) +
                              s->pixelMetric(QStyle::PM_LayoutBottomMargin)) -
                         60;
    const int horizontal =
        width -
        (s->pixelMetric(QStyle::PM_LayoutLeftMargin) +
         2 * s->pixelMetric(QStyle::PM_LayoutHorizontalSpacing) +
         s->pixelMetric(QStyle::PM_LayoutRightMargin) + s->pixelMetric(QStyle::PM_ScrollBarSliderMin)) -
        40;
    return float(std::min(vertical / paletteCardsHeight, horizontal / paletteWidthUnits));
}

void RovixVisualProgramming::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QStyle* s = style();
    const int width = event->size().width();
    const int height = event->size().height();

    // Twelve icons and the spacers between them share the toolbar's width.
    const float taken = float(s->pixelMetric(QStyle::PM_ButtonMargin)) * 24.5f +
                        float(s->pixelMetric(QStyle::PM_LayoutLeftMargin)) +
                        float(s->pixelMetric(QStyle::PM_LayoutRightMargin)) + 6.0f;
    // Example: width 1000, a button margin of 6 and layout margins of 9 give taken = 171 and (1000
    // - 171) / 12.25, truncated to 67.
    const int byWidth = int((float(width) - taken) / 12.25f);
    // A toolbar icon is not allowed to be larger than a palette card would be at that icon size.
    const int byPalette = int(double(computeScale(event, byWidth)) * cardSize);
    // Example: byWidth 67, byPalette 80 and height 700 (700 / 14 = 50) give 50. The result is
    // never below 20, even when every limit is smaller.
    const int iconSize = std::max(20, std::min({byWidth, byPalette, height / 14}));
    // Computed again because the vertical room shrinks with the icon size actually chosen.
    const float paletteScale = computeScale(event, iconSize);
    // Run and Stop are about 1.41 times larger: 40 gives 56.
    const int runSize = int(std::lround(iconSize * 1.41));

    regenerateRunButtonAnimation(QSize(runSize, runSize));

    const QSize icon(iconSize, iconSize);
    for (QPushButton* button : {newButton, openButton, saveButton, saveAsButton, undoButton, redoButton})
        button->setIconSize(icon);
    runButton->setIconSize(QSize(runSize, runSize));
    stopButton->setIconSize(QSize(runSize, runSize));
    for (QPushButton* button : {advancedButton, helpButton, snapshotButton})
        button->setIconSize(icon);

    // A quarter of the icon, for example 12 for 50; iconSize is at least 20, so the cast to
    // unsigned never sees a negative value.
    const int quarter = int(unsigned(iconSize) >> 2);
    const int spacerWidths[] = {quarter, quarter, iconSize, quarter, iconSize, quarter, quarter};
    // toolLayoutSpacers must hold no more than seven spacers, the number of widths listed.
    for (std::size_t i = 0; i < toolLayoutSpacers.size(); ++i)
        toolLayoutSpacers[i]->changeSize(spacerWidths[i], iconSize, QSizePolicy::Minimum,
                                         QSizePolicy::Minimum);
    // changeSize on a spacer already in a layout does not relayout by itself.
    toolLayout->invalidate();

    const int paletteIcon = int(double(paletteScale) * cardSize);
    for (BlockButton* button : qAsConst(eventButtons))
        button->setIconSize(QSize(paletteIcon, paletteIcon));
    for (BlockButton* button : qAsConst(actionButtons))
        button->setIconSize(QSize(paletteIcon, paletteIcon));
}

// Builds a cross-fade from the plain play icon to the green one. Frame i uses weight cos(i·π/n):
// frame 0 is purely plain, the middle frame is about half and half (a = 127, b = 128), and the
// last frames are mostly green.
void RovixVisualProgramming::regenerateRunButtonAnimation(const QSize& size)
{
    const QImage plain = readScaled(QStringLiteral(":/images/icons/play.svgz"), size);
    const QImage green = readScaled(QStringLiteral(":/images/icons/play-green.svgz"), size);
    // mix reads pixels as 32-bit QRgb, so both images need the same size and an ARGB32 format.
    // Otherwise every frame is left as a null pixmap.
    const bool mixable =
        plain.size() == green.size() && plain.format() == green.format() &&
        (plain.format() == QImage::Format_ARGB32 || plain.format() == QImage::Format_ARGB32_Premultiplied);

    const int n = runAnimationFrames.size();
    for (int i = 0; i < n; ++i) {
        const double w = std::cos(i * M_PI / n);
        const int a = int((w + 1) * 0.5 * 255);
        const int b = 255 - a;
        if (!mixable) {
            runAnimationFrames[i] = QPixmap();
            continue;
        }
        QImage frame(plain.size(), plain.format());
        for (int y = 0; y < frame.height(); ++y) {
            const auto* p = reinterpret_cast<const QRgb*>(plain.constScanLine(y));
            const auto* g = reinterpret_cast<const QRgb*>(green.constScanLine(y));
            auto* out = reinterpret_cast<QRgb*>(frame.scanLine(y));
            for (int x = 0; x < frame.width(); ++x)
                out[x] = mix(p[x], g[x], a, b);
        }
        runAnimationFrames[i] = QPixmap::fromImage(frame);
    }
}

// With 17 frames, k runs 0..16, jumps to -16, then climbs through -15..-1 back to 0. std::abs maps
// each negative k to the same frame on the way down.
void RovixVisualProgramming::timerEvent(QTimerEvent*)
{
    const int k = runAnimationFrame;
    runButton->setIcon(QIcon(runAnimationFrames[std::abs(k)]));
    runAnimationFrame = k + 1;
    // Back down after the last frame: 0..16, 16..1, 0, ...
    if (runAnimationFrame == runAnimationFrames.size())
        runAnimationFrame = -k;
}

void RovixVisualProgramming::stopRunButtonAnimationTimer()
{
    // A timer id of 0 means no animation is running.
    if (runAnimationTimer == 0)
        return;
    killTimer(runAnimationTimer);
    runAnimationTimer = 0;
    // Frame 0 is the unmixed plain icon.
    runButton->setIcon(QIcon(runAnimationFrames[0]));
}

} // namespace Velkor::RovixPivra
