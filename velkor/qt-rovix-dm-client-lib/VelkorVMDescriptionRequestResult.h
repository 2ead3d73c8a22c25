/*
 * Holds the native functions and local events of a robot's virtual machine as QML-readable lists,
 * filled once from the unpacked message and read-only afterwards.
 */
#pragma once

#include "VelkorVMFunctionDescription.h"
#include "VelkorVMLocalEventDescription.h"
#include "rovix-device-manager_generated.h"

namespace tovra {

// The native functions and local events of a robot's virtual machine.
class VelkorVMDescriptionRequestResult
{
    Q_GADGET
    Q_PROPERTY(QVector<tovra::VelkorVMFunctionDescription> functions READ functions CONSTANT)
    Q_PROPERTY(QVector<tovra::VelkorVMLocalEventDescription> events READ events CONSTANT)
public:
    VelkorVMDescriptionRequestResult() = default;
    // Explicit, so an unpacked message never becomes a result through implicit conversion.
    explicit VelkorVMDescriptionRequestResult(const fb::NodeVelkorVMDescriptionT& message);

    Q_INVOKABLE QString toString() const { return QString(); }
    // Returns a copy of the implicitly shared vector, so callers cannot change the stored list.
    QVector<VelkorVMFunctionDescription> functions() const { return m_functions; }
    QVector<VelkorVMLocalEventDescription> events() const { return m_events; }

private:
    QVector<VelkorVMFunctionDescription> m_functions;
    QVector<VelkorVMLocalEventDescription> m_events;
};

} // namespace tovra

Q_DECLARE_METATYPE(tovra::VelkorVMDescriptionRequestResult)
