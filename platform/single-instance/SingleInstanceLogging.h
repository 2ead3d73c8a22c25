/*
 * Declares the single-instance logging category so each source file can log to it.
 */
#pragma once

#include <QLoggingCategory>

namespace tovra {

Q_DECLARE_LOGGING_CATEGORY(lcPlatformSingleInstance)

} // namespace tovra
