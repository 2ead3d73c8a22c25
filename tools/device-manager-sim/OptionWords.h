#pragma once

#include <QString>
#include <QStringList>

namespace tovra::sim {

// Splits a line of options into words as a POSIX shell would, without
// running one: blanks separate words, 'single quotes' keep everything,
// "double quotes" keep everything but \" and \\, and a backslash outside
// quotes keeps the next character. Nothing is expanded ($, ~ and * stay as
// they are). False, with a reason, on an unfinished quote or escape.
bool splitOptionWords(const QString& text, QStringList* words, QString* error);

} // namespace tovra::sim
