#include "SingleInstance.h"

#include <QDeadlineTimer>
#include <QThread>
#include <algorithm>

namespace tovra {

SingleInstance::Claim SingleInstance::claim(const QString& message, int answerTimeoutMs,
                                            std::chrono::milliseconds patience)
{
    const QDeadlineTimer deadline(patience);
    if (sendMessage(message, answerTimeoutMs))
        return Claim::HandedOver;
    for (;;) {
        if (listen())
            return Claim::Claimed;
        if (!heldByAnother())
            return Claim::Unavailable;
        // It may be starting and listen a moment from now, or be ending and
        // no longer listen: only an answer or its place tells.
        const int wait =
            int(std::min<qint64>(answerTimeoutMs, std::max<qint64>(deadline.remainingTime(), 0)));
        if (wait > 0 && sendMessage(message, wait))
            return Claim::HandedOver;
        if (deadline.hasExpired())
            return Claim::HolderSilent;
        QThread::msleep(quint64(kClaimPollInterval.count()));
    }
}

} // namespace tovra
