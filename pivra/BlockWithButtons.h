#pragma once

#include "BlockWithBody.h"
#include "GeometryShapeButton.h"

#include <QList>

namespace Velkor {
namespace RovixPivra {

// A card whose values are the states of its clickable shapes, in the order of `buttons`.
class BlockWithButtons : public BlockWithBody
{
    Q_OBJECT

public:
    BlockWithButtons(const QString& type, const QString& name, bool up, QGraphicsItem* parent = nullptr);

    unsigned valuesCount() const override;
    int getValue(unsigned index) const override;
    void setValue(unsigned index, int value) override;
    QVector<quint16> getValuesCompressed() const override;

protected:
    // The button states as one mixed-radix number, the first button most significant.
    quint16 packedButtonStates() const;

    QList<GeometryShapeButton*> buttons;
};

} // namespace RovixPivra
} // namespace Velkor
