#pragma once

#include <QHostAddress>

namespace tovra {

// Whether `address` is one of this computer's: a loopback address or an
// address of one of its network interfaces.
bool isAddressOfThisComputer(const QHostAddress& address);

} // namespace tovra
