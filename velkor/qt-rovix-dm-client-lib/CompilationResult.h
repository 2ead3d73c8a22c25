/*
 * Holds the outcome of a compile request: the errors reported and the bytecode and variable sizes,
 * both used and total. It is readable from Qt's meta-object system and QML through its invokable
 * getters. Instances come from the `failure` and `successful` factories.
 */
#pragma once

#include "CompilationError.h"

#include <QMetaType>
#include <QString>
#include <QVector>
#include <cstddef>

namespace tovra {

// The device manager's answer to compiling (and loading or saving) a program.
class CompilationResult
{
    // Q_GADGET, together with the metatype declaration below, lets the getters be called through
    // QMetaObject, for example from QML, without the class being a QObject.
    Q_GADGET
public:
    CompilationResult() = default;
    static CompilationResult failure(const CompilationError& error);
    static CompilationResult successful(size_t bytecodeSize, size_t variablesSize, size_t bytecodeTotalSize,
                                        size_t variablesTotalSize);

    Q_INVOKABLE QString toString() const;
    // The result depends on the error list alone; a success with all sizes at zero still counts as
    // a success.
    Q_INVOKABLE bool success() const { return m_errors.isEmpty(); }
    Q_INVOKABLE size_t variables_size() const { return m_variablesSize; }
    Q_INVOKABLE size_t bytecode_size() const { return m_bytecodeSize; }
    // Returns the list by value, so callers cannot change the result through it.
    Q_INVOKABLE QVector<tovra::CompilationError> errors() const { return m_errors; }
    Q_INVOKABLE tovra::CompilationError error() const;
    Q_INVOKABLE size_t bytecode_total_size() const { return m_bytecodeTotalSize; }
    Q_INVOKABLE size_t variables_total_size() const { return m_variablesTotalSize; }

private:
    // Empty for a success; `failure()` puts one error in it.
    QVector<CompilationError> m_errors;
    size_t m_bytecodeSize = 0;
    size_t m_variablesSize = 0;
    size_t m_bytecodeTotalSize = 0;
    size_t m_variablesTotalSize = 0;
};

} // namespace tovra

Q_DECLARE_METATYPE(tovra::CompilationResult)
