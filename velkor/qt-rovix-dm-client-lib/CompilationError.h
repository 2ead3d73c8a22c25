#pragma once

#include <QMetaType>
#include <QString>
#include <cstdint>

namespace tovra {

// Where and why a submitted program failed to compile; the three numbers are
// passed on as the device manager sent them.
struct CompilationError
{
    QString message;
    uint32_t character = 0;
    uint32_t line = 0;
    uint32_t column = 0;
};

} // namespace tovra

Q_DECLARE_METATYPE(tovra::CompilationError)
