/*
 * Converts the unpacked description of a robot's virtual machine into Qt value types, copying
 * events, then functions with their parameters, in message order.
 */
#include "VelkorVMDescriptionRequestResult.h"

namespace tovra {

VelkorVMDescriptionRequestResult::VelkorVMDescriptionRequestResult(
    const fb::NodeVelkorVMDescriptionT& message)
{
    for (const auto& event : message.events) {
        // Null entries in the unpacked vectors are skipped rather than turned into empty
        // descriptions.
        if (event)
            m_events.append(VelkorVMLocalEventDescription(QString::fromStdString(event->name),
                                                          QString::fromStdString(event->description)));
    }
    for (const auto& function : message.functions) {
        if (!function)
            continue;
        QVector<VelkorVMFunctionParameterDescription> parameters;
        for (const auto& parameter : function->parameters) {
            // The size is converted to uint16_t, the type the parameter description stores.
            if (parameter)
                parameters.append(VelkorVMFunctionParameterDescription(
                    QString::fromStdString(parameter->name), uint16_t(parameter->size)));
        }
        // The parameter list is moved into the function description; a new one is built for each
        // function.
        m_functions.append(VelkorVMFunctionDescription(QString::fromStdString(function->name),
                                                       QString::fromStdString(function->description),
                                                       std::move(parameters)));
    }
}

} // namespace tovra
