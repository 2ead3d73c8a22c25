/*
 * A value type, registered as a Qt meta-type, that carries the list of breakpoint lines the device
 * manager accepted.
 */
#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>

namespace tovra {

// The breakpoint lines that the device manager accepted.
class SetBreakpointRequestResult
{
    Q_GADGET
public:
    SetBreakpointRequestResult() = default;
    // Takes the list by value and moves it in, so a caller passing a temporary pays for no copy.
    explicit SetBreakpointRequestResult(QVector<uint> breakpoints) : m_breakpoints(std::move(breakpoints)) {}

    Q_INVOKABLE QString toString() const { return QString(); }
    Q_INVOKABLE QVector<uint> breakpoints() const { return m_breakpoints; }

private:
    QVector<uint> m_breakpoints;
};

} // namespace tovra

Q_DECLARE_METATYPE(tovra::SetBreakpointRequestResult)
