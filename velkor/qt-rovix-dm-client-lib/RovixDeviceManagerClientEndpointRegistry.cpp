// Robot, group and dongle reports of a device manager.
#include "RovixDeviceManagerClientEndpoint.h"

namespace tovra {

void RovixDeviceManagerClientEndpoint::handleRegistryMessage(const fb_message_ptr& msg)
{
    // Until the endpoint keeps robots and groups, their reports are offered
    // whole to listeners.
    emit onMessage(msg);
}

} // namespace tovra
