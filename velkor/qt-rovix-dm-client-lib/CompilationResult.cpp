/*
 * Builds and describes compilation outcomes. A failure holds one error and zero sizes. A success
 * holds no errors and the four sizes the device manager reported. `toString` turns either into a
 * translated line of text for users.
 */
#include "CompilationResult.h"

#include <QCoreApplication>

namespace tovra {

// The sizes stay at zero, so `success()` is false only because of the appended error.
CompilationResult CompilationResult::failure(const CompilationError& error)
{
    CompilationResult result;
    result.m_errors.append(error);
    return result;
}

// No error is added, which is what makes `success()` true for this result.
CompilationResult CompilationResult::successful(size_t bytecodeSize, size_t variablesSize,
                                                size_t bytecodeTotalSize, size_t variablesTotalSize)
{
    CompilationResult result;
    result.m_bytecodeSize = bytecodeSize;
    result.m_variablesSize = variablesSize;
    result.m_bytecodeTotalSize = bytecodeTotalSize;
    result.m_variablesTotalSize = variablesTotalSize;
    return result;
}

// Only the first error is shown, and the totals are left out; for example, sizes 120 and 8 give
// "Compilation ok - bytecode: 120, variables 8".
QString CompilationResult::toString() const
{
    if (!m_errors.isEmpty())
        return QCoreApplication::translate("tovra::CompilationResult", "Compilation error :") +
               QLatin1Char(' ') + m_errors.first().message;
    return QCoreApplication::translate("tovra::CompilationResult",
                                       "Compilation ok - bytecode: %1, variables %2")
        .arg(qulonglong(m_bytecodeSize))
        .arg(qulonglong(m_variablesSize));
}

// A success returns a default error, with an empty message and zeros.
CompilationError CompilationResult::error() const
{
    return m_errors.isEmpty() ? CompilationError() : m_errors.first();
}

} // namespace tovra
