#include "ProxEventBlock.h"

#include <QGraphicsItemGroup>
#include <cmath>

namespace Velkor {
namespace RovixPivra {

ProxEventBlock::ProxEventBlock(bool advanced, QGraphicsItem* parent)
    : BlockWithButtonsAndRange(QStringLiteral("event"), QStringLiteral("prox"), true, PIXEL_TO_VAL_SQRT, 700,
                               4000, 1000, 2000, Qt::black, Qt::white, advanced, parent)
{
    basicStateCountLimit = 3;

    indicationLEDs.append(createIndicationLED(15, 78));
    indicationLEDs.append(createIndicationLED(54, 43));
    // The middle sensor lights two LEDs at once.
    auto* middle = new QGraphicsItemGroup(this);
    middle->addToGroup(createIndicationLED(104, 26));
    middle->addToGroup(createIndicationLED(152, 26));
    indicationLEDs.append(middle);
    indicationLEDs.append(createIndicationLED(202, 43));
    indicationLEDs.append(createIndicationLED(241, 78));
    indicationLEDs.append(createIndicationLED(40, 234));
    indicationLEDs.append(createIndicationLED(216, 234));

    // Five front sensors on an arc around the robot's centre, then the two at the back.
    for (int i = 0; i < 5; ++i) {
        const double t = (2 - i) * 0.34906585;
        addSensorButton(QPointF(128 - 150 * std::sin(t), 175 - 150 * std::cos(t)), (2 - i) * -20);
    }
    addSensorButton(QPointF(64, 234));
    addSensorButton(QPointF(192, 234));
    updateIndicationLEDsOpacity();
}

} // namespace RovixPivra
} // namespace Velkor
