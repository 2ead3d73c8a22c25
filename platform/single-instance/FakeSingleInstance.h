#pragma once

#include "SingleInstance.h"

#include <QStringList>

namespace tovra {

// A single instance that tests drive by hand: whether another instance
// takes messages and whether listening succeeds are set in advance, sent
// messages are recorded, and deliver() plays a later instance.
class FakeSingleInstance : public SingleInstance
{
    Q_OBJECT
public:
    using SingleInstance::SingleInstance;

    bool sendMessage(const QString& message, int timeoutMs) override;
    bool listen() override;
    bool heldByAnother() const override { return !m_listenSucceeds; }
    void stopAnswering() override { m_answering = false; }

    void setOtherInstanceRunning(bool running) { m_otherRunning = running; }
    void setListenSucceeds(bool succeeds) { m_listenSucceeds = succeeds; }
    void deliver(const QString& message) { emit messageReceived(message); }

    const QStringList& sentMessages() const { return m_sent; }
    int lastTimeoutMs() const { return m_lastTimeoutMs; }
    bool isListening() const { return m_listening; }
    bool isAnswering() const { return m_answering; }

private:
    bool m_otherRunning = false;
    bool m_listenSucceeds = true;
    bool m_listening = false;
    bool m_answering = true;
    QStringList m_sent;
    int m_lastTimeoutMs = -1;
};

} // namespace tovra
