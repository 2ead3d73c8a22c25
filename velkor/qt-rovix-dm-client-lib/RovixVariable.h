#pragma once

#include <QDateTime>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QVariant>

namespace tovra {

// One robot variable value, readable from QML as `value`.
class RovixVariable
{
    Q_GADGET
    Q_PROPERTY(QVariant value READ value CONSTANT)
public:
    RovixVariable() = default;
    RovixVariable(const QVariant& value) : m_value(value) {}

    QVariant value() const { return m_value; }
    bool operator==(const RovixVariable& other) const { return m_value == other.m_value; }

private:
    QVariant m_value;
};

// Variable values and event payloads by name, as carried by the protocol.
using VariableMap = QMap<QString, RovixVariable>;
using EventMap = QMap<QString, QVariant>;

} // namespace tovra

Q_DECLARE_METATYPE(tovra::RovixVariable)
Q_DECLARE_METATYPE(tovra::VariableMap)
