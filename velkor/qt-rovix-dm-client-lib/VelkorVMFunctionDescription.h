/*
 * Describes one native function by name, description and parameter list, as a gadget whose
 * constant properties QML reads; local event descriptions reuse it with no parameters.
 */
#pragma once

#include "VelkorVMFunctionParameterDescription.h"

#include <QVector>

namespace tovra {

// One native function of a robot's virtual machine.
class VelkorVMFunctionDescription
{
    Q_GADGET
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(QVector<tovra::VelkorVMFunctionParameterDescription> parameters READ parameters CONSTANT)
public:
    VelkorVMFunctionDescription() = default;
    // Parameters default to empty, which is how local events are built; all arguments are taken by
    // value and moved in.
    VelkorVMFunctionDescription(QString name, QString description,
                                QVector<VelkorVMFunctionParameterDescription> parameters = {})
        : m_name(std::move(name)), m_description(std::move(description)), m_parameters(std::move(parameters))
    {}

    QString name() const { return m_name; }
    QString description() const { return m_description; }
    QVector<VelkorVMFunctionParameterDescription> parameters() const { return m_parameters; }

private:
    QString m_name;
    QString m_description;
    QVector<VelkorVMFunctionParameterDescription> m_parameters;
};

} // namespace tovra

// Registered so the type can travel inside QVariant and in the QVector properties of other
// gadgets.
Q_DECLARE_METATYPE(tovra::VelkorVMFunctionDescription)
