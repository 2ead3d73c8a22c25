#pragma once

#include <QProcess>
#include <QStringList>

namespace rovix::test {

// Starts the device-manager simulator program in `simulator` (whose
// environment and channels the caller has set) and waits until it listens:
// returns the port of its first line ("... listening on host:port"), or 0
// when it ended or said nothing within `timeoutMs`. Its standard error is
// left for the caller to read.
quint16 startSimulator(QProcess& simulator, const QString& program, const QStringList& arguments,
                       int timeoutMs = 30000);

} // namespace rovix::test
