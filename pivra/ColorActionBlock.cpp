/*
 * Builds a colour action card with three sliders, each from 0 to 32, and keeps the card's body
 * colour in step with them. The sliders are the card's only stored values. getValue and setValue
 * reach them by index, getValuesCompressed packs all three into one word, and paint derives the
 * body colour from them on each repaint. Every slider change triggers a repaint, a content-changed
 * signal and the changed flag that decides undo checkpoints.
 */
#include "ColorActionBlock.h"

#include "CardSliderItem.h"

#include <QPainter>
#include <QRadialGradient>

namespace Velkor {
namespace RovixPivra {

// top picks the colortop or colorbottom name, which the code generator dispatches on.
ColorActionBlock::ColorActionBlock(QGraphicsItem* parent, bool top)
    : BlockWithBody(QStringLiteral("action"),
                    top ? QStringLiteral("colortop") : QStringLiteral("colorbottom"), top, parent)
{
    static const char* const grooveColors[3] = {"FF0000", "00FF00", "0000FF"};
    static const char* const components[3] = {QT_TRANSLATE_NOOP("Velkor::RovixPivra::Block", "red"),
                                              QT_TRANSLATE_NOOP("Velkor::RovixPivra::Block", "green"),
                                              QT_TRANSLATE_NOOP("Velkor::RovixPivra::Block", "blue")};
    for (int i = 0; i < 3; ++i) {
        auto* slider = new CardSliderItem(
            Qt::Horizontal, 0, 32, QSizeF(202, 48),
            QStringLiteral(
                "QSlider { border: 0px; padding: 0px; }"
                "QSlider::groove:horizontal { border: transparent;background: qlineargradient(x1:0, "
                "y1:0, x2:1, y2:0, stop:0 #000000, stop:1 #%0); }"
                "QSlider::handle:horizontal { background: white; border: 4px solid black; width: 40px; "
                "margin: 0px;};")
                .arg(QLatin1String(grooveColors[i])),
            this);
        slider->setValue(0);
        // The sliders stack 64 units apart, starting at y 60.
        slider->setPos(27, 60 + 64 * i);
        slider->setAccessibleName(Block::tr("%1: %2").arg(getTranslatedName(), Block::tr(components[i])));
        sliders.append(slider);

        connect(slider, &CardSliderItem::valueChanged, this, &ColorActionBlock::valueChangeDetected);
        connect(slider, &CardSliderItem::valueChanged, this, &Block::contentChanged);
        // One edit of the user, whatever the gesture, makes at most one undo step.
        connect(slider, &CardSliderItem::editStarted, this, &Block::clearChangedFlag);
        connect(slider, &CardSliderItem::valueChanged, this, &Block::setChangedFlag);
        connect(slider, &CardSliderItem::editFinished, this, &Block::emitUndoCheckpointAndClearIfChanged);
    }
}

int ColorActionBlock::getValue(unsigned index) const
{
    // Indices past 2 give -1.
    if (index >= 3)
        return -1;
    return sliders.at(int(index))->value();
}

void ColorActionBlock::setValue(unsigned index, int value)
{
    if (index < 3)
        sliders.at(int(index))->setValue(value);
}

QVector<quint16> ColorActionBlock::getValuesCompressed() const
{
    // Base-33 packing: (10, 20, 30) gives (10*33+20)*33+30 = 11580, and the maximum, (32, 32, 32),
    // gives 35936, which fits in 16 bits.
    return {quint16((sliders.at(0)->value() * 33 + sliders.at(1)->value()) * 33 + sliders.at(2)->value())};
}

void ColorActionBlock::valueChangeDetected()
{
    update();
}

void ColorActionBlock::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    // Dark components still show as a dim body rather than black.
    auto component = [this](int i) { return int(80 + sliders.at(i)->value() * 5.46875); };
    bodyColor = QColor(component(0), component(1), component(2));
    BlockWithBody::paint(painter, option, widget);
    // When up is false, a white glow is drawn over the body.
    if (!up) {
        QRadialGradient glow(QPointF(128, 40), 15);
        glow.setColorAt(0, Qt::white);
        glow.setColorAt(1, Qt::transparent);
        painter->fillRect(QRectF(113, 25, 30, 30), glow);
    }
}

} // namespace RovixPivra
} // namespace Velkor
