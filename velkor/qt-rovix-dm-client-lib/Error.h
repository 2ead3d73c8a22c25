#pragma once

#include <QMetaType>
#include <QString>
#include <cstdint>

namespace tovra {

// The failure of a request as reported by a device manager.
class Error
{
    Q_GADGET
public:
    enum E : uint32_t
    {
        NoError = 0,
        UnknownError = 1,
        UnknownNode = 2,
        NodeBusy = 3,
        UnsupportedVariableType = 4,
        DongleSettingsNotSaved = 5,
        RobotSettingsNotSaved = 6,
    };
    Q_ENUM(E)

    Error(E code = NoError) : m_code(code) {}

    Q_INVOKABLE E error() const { return m_code; }
    Q_INVOKABLE QString toString() const;

private:
    E m_code;
};

} // namespace tovra

Q_DECLARE_METATYPE(tovra::Error)
