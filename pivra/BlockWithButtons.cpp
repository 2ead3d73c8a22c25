/*
 * Maps a card's values onto its shape buttons, index i reading or writing button i, and compresses
 * all their states into one packed number.
 */
#include "BlockWithButtons.h"

namespace Velkor {
namespace RovixPivra {

BlockWithButtons::BlockWithButtons(const QString& type, const QString& name, bool up, QGraphicsItem* parent)
    : BlockWithBody(type, name, up, parent)
{}

unsigned BlockWithButtons::valuesCount() const
{
    return unsigned(buttons.size());
}

int BlockWithButtons::getValue(unsigned index) const
{
    // An index past the last button reads as -1.
    if (index >= unsigned(buttons.size()))
        return -1;
    return buttons.at(int(index))->getValue();
}

void BlockWithButtons::setValue(unsigned index, int value)
{
    if (index < unsigned(buttons.size()))
        buttons.at(int(index))->setValue(value);
    emit contentChanged();
}

QVector<quint16> BlockWithButtons::getValuesCompressed() const
{
    return {packedButtonStates()};
}

quint16 BlockWithButtons::packedButtonStates() const
{
    quint32 packed = 0;
    // Each step shifts by the button's own count of values: two buttons of 4 values holding 1 and
    // 3 give (0·4+1)·4+3 = 7.
    for (const GeometryShapeButton* button : buttons)
        packed = packed * quint32(button->valuesCount()) + quint32(button->getValue());
    return quint16(packed & 0xffff);
}

} // namespace RovixPivra
} // namespace Velkor
