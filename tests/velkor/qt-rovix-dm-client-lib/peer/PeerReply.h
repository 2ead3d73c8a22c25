#pragma once

#include "ReceivedFrame.h"

#include <QByteArrayList>
#include <functional>

namespace tovra::test {

// How the peer answers one kind of command.
class PeerReply
{
public:
    // Payloads (without their length) to send for a received frame.
    using Builder = std::function<QByteArrayList(const ReceivedFrame&)>;

    // The answer a device manager gives to this kind of command.
    static PeerReply standard();
    static PeerReply complete();
    static PeerReply error(uint32_t code);
    static PeerReply none();
    static PeerReply custom(Builder builder);
    // The same answer, sent that many milliseconds later.
    PeerReply delayed(int ms) const;

    QByteArrayList answer(const ReceivedFrame& frame) const;
    int delayMs() const { return m_delayMs; }

private:
    explicit PeerReply(Builder builder) : m_builder(std::move(builder)) {}
    Builder m_builder;
    int m_delayMs = 0;
};

// The usual answer to each command: completion for most, a result of the
// expected kind for compilation, breakpoints, descriptions and pairing.
QByteArrayList standardAnswer(const ReceivedFrame& frame);

} // namespace tovra::test
