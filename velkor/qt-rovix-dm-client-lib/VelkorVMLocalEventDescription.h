#pragma once

#include "VelkorVMFunctionDescription.h"

namespace tovra {

// One event that a robot's virtual machine declares; it has no parameters.
class VelkorVMLocalEventDescription : public VelkorVMFunctionDescription
{
    Q_GADGET
public:
    VelkorVMLocalEventDescription() = default;
    VelkorVMLocalEventDescription(QString name, QString description)
        : VelkorVMFunctionDescription(std::move(name), std::move(description))
    {}
};

} // namespace tovra

Q_DECLARE_METATYPE(tovra::VelkorVMLocalEventDescription)
