#pragma once

#include <QString>

namespace Velkor::RovixPivra::Bench {

// Script files saved by the editor itself, each holding one of the
// benchmark programs, kept in a folder that lives as long as the run. Empty
// when the editor could not save it.
QString fullScript(int rows);
QString proximityScript(int rows);
QString soundScript(int rows);

} // namespace Velkor::RovixPivra::Bench
