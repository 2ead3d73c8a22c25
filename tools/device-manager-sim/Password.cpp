/*
 * Makes random passwords of digits and capital letters, and compares two passwords over the
 * expected length whatever the given one holds.
 */
#include "Password.h"

#include <QRandomGenerator>

namespace tovra::sim {

QString generatePassword()
{
    static const char kAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // The minus one drops the terminating NUL, leaving 36 characters.
    constexpr int kAlphabetSize = sizeof kAlphabet - 1;
    QString password;
    for (int i = 0; i < kGeneratedPasswordLength; ++i)
        password += QLatin1Char(kAlphabet[QRandomGenerator::system()->bounded(kAlphabetSize)]);
    return password;
}

bool passwordMatches(const QString& given, const QString& expected)
{
    const QByteArray a = given.toUtf8();
    const QByteArray b = expected.toUtf8();
    // A length mismatch sets a bit up front; bytes past the end of given compare against zero.
    unsigned char difference = a.size() == b.size() ? 0 : 1;
    for (int i = 0; i < b.size(); ++i)
        difference |= uint8_t(b.at(i)) ^ uint8_t(i < a.size() ? a.at(i) : 0);
    return difference == 0;
}

} // namespace tovra::sim
