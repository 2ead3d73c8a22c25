#pragma once

namespace tovra {

// Debug lines are for developers: each program of the suite turns them off
// first thing in main, so that its terminal shows info, warnings and errors
// only. QT_LOGGING_RULES (or a QT_LOGGING_CONF file) turns them on again,
// for example QT_LOGGING_RULES="rovix.*.debug=true": Qt applies those after
// a program's own rules.
void quietDebugOutput();

} // namespace tovra
