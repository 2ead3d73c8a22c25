#pragma once

#include <QString>

namespace tovra::sim {

// Characters of a made-up password; other computers type it into a field
// that takes only digits and capital letters.
constexpr int kGeneratedPasswordLength = 6;

// A fresh password from the system's cryptographic random source.
QString generatePassword();

// Compares in a time that does not tell how much of `given` was right.
bool passwordMatches(const QString& given, const QString& expected);

} // namespace tovra::sim
