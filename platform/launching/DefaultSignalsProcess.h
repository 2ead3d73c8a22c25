#pragma once

#include <QProcess>

namespace rovix::launching {

// A QProcess whose program begins with the system's default signal
// dispositions and no signal blocked. QProcess itself only restores
// SIGPIPE, and leaves the mask and any other ignored signal as the caller
// had them.
class DefaultSignalsProcess : public QProcess
{
public:
    using QProcess::QProcess;

protected:
    void setupChildProcess() override;
};

} // namespace rovix::launching
