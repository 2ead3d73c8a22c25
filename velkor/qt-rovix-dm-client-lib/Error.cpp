/*
 * Maps each request error code to a translated message for users, under the "tovra::Error"
 * context.
 */
#include "Error.h"

#include <QCoreApplication>

namespace tovra {

QString Error::toString() const
{
    // NoError has no case here, so it falls through to the default.
    switch (m_code) {
    case UnknownError:
        return QCoreApplication::translate("tovra::Error", "Unknown error");
    case UnknownNode:
        return QCoreApplication::translate("tovra::Error", "Unknown node");
    case NodeBusy:
        return QCoreApplication::translate("tovra::Error", "Node busy");
    case UnsupportedVariableType:
        return QCoreApplication::translate("tovra::Error", "Unsupported variable type");
    case DongleSettingsNotSaved:
        return QCoreApplication::translate("tovra::Error",
                                           "Unable to save the wireless settings in the dongle");
    case RobotSettingsNotSaved:
        return QCoreApplication::translate("tovra::Error",
                                           "Unable to save the wireless settings in the robot");
    // NoError and any code outside the enum, such as one from a newer device manager, give an
    // empty string.
    default:
        return QString();
    }
}

} // namespace tovra
