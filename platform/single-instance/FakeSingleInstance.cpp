/*
 * Records each sent message and its timeout, and answers with the outcomes the test preset.
 */
#include "FakeSingleInstance.h"

namespace tovra {

bool FakeSingleInstance::sendMessage(const QString& message, int timeoutMs)
{
    m_sent << message;
    m_lastTimeoutMs = timeoutMs;
    return m_otherRunning;
}

bool FakeSingleInstance::listen()
{
    m_listening = m_listenSucceeds;
    return m_listening;
}

} // namespace tovra
