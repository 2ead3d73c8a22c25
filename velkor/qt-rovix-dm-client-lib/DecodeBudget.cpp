/*
 * Implements the frame-sized budget factory and the refusal step, which gives back a value's
 * memory and logs the first refusal in a message.
 */
#include "DecodeBudget.h"

#include "ClientLogging.h"

#include <algorithm>

namespace tovra::qfb {

DecodeBudget DecodeBudget::forFrame(size_t frameBytes)
{
    // The division comes first, so the multiplication cannot pass the ceiling. A 1000-byte frame
    // gets 32000 bytes. Any frame of 1 MiB or more gets the full 32 MiB.
    const size_t limit = kCeilingBytes / kBytesPerFrameByte;
    return DecodeBudget(std::min(frameBytes, limit) * kBytesPerFrameByte);
}

void DecodeBudget::refuse(size_t spentBefore, const QString& valueName, size_t valueBytes)
{
    // This is what the refused value spent since it began. It is clamped to zero if `spentBefore`
    // exceeds the current spend. Only memory is returned: `m_workLeft` keeps its loss.
    const size_t given = m_spent - std::min(spentBefore, m_spent);
    m_spent -= given;
    m_left += given;
    // The memory is returned on every refusal, but the warning is only logged for the first one.
    if (m_refused)
        return;
    m_refused = true;
    const QString what =
        valueName.isEmpty() ? QStringLiteral("A value") : QStringLiteral("Value \"%1\"").arg(valueName);
    qCWarning(lcDmClientLimits).noquote()
        << QStringLiteral(
               "%1 of %2 bytes decodes to more than its message may hold; read as an invalid value")
               .arg(what)
               .arg(valueBytes);
}

} // namespace tovra::qfb
