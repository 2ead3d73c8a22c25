/*
 * Names one parameter of a native function together with its size, both exposed to QML as constant
 * properties.
 */
#pragma once

#include <QMetaType>
#include <QString>
#include <cstdint>

namespace tovra {

class VelkorVMFunctionParameterDescription
{
    Q_GADGET
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(ushort size READ size CONSTANT)
public:
    VelkorVMFunctionParameterDescription() = default;
    VelkorVMFunctionParameterDescription(QString name, uint16_t size) : m_name(std::move(name)), m_size(size)
    {}

    QString name() const { return m_name; }
    uint16_t size() const { return m_size; }

private:
    QString m_name;
    // Zero when default-constructed; QML reads it as ushort, the same 16-bit width.
    uint16_t m_size = 0;
};

} // namespace tovra

Q_DECLARE_METATYPE(tovra::VelkorVMFunctionParameterDescription)
