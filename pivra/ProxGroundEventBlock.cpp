/*
 * Configures the ground sensor card through its base class and limits basic mode to three button
 * states. It places two indication LEDs, each with a sensor button beside it.
 */
#include "ProxGroundEventBlock.h"

namespace Velkor {
namespace RovixPivra {

ProxGroundEventBlock::ProxGroundEventBlock(bool advanced, QGraphicsItem* parent)
    : BlockWithButtonsAndRange(QStringLiteral("event"), QStringLiteral("proxground"), false,
                               PIXEL_TO_VAL_LINEAR, 0, 1023, 400, 450, Qt::black, Qt::white, advanced, parent)
{
    basicStateCountLimit = 3;
    indicationLEDs.append(createIndicationLED(72, 40));
    indicationLEDs.append(createIndicationLED(184, 40));
    addSensorButton(QPointF(98, 40));
    addSensorButton(QPointF(158, 40));
    updateIndicationLEDsOpacity();
}

} // namespace RovixPivra
} // namespace Velkor
