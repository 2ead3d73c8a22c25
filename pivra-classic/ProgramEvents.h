#pragma once

#include "EventDescription.h"

#include <QVector>

namespace Velkor {

// The events every generated program emits: "pair_run" (1 word, the row
// that ran) and "debug_log" (14 words, a row's content, when debugging).
// The window declares them on the robot; saved scripts declare them so
// that the code in the file compiles anywhere.
QVector<tovra::EventDescription> programEvents();

} // namespace Velkor
