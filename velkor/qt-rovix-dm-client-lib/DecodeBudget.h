#pragma once

#include <QString>
#include <cstddef>

namespace tovra::qfb {

// What the values of one received message may decode to, in estimated bytes
// of memory. FlexBuffers lets many references share one string or vector, so
// a small buffer can stand for a huge value; the budget grows with the
// frame's size, up to a ceiling, and every decoded piece is paid for before
// it is built. A refused value gives back the memory of what it had built,
// so the rest of the message can still be read, but not the time spent: the
// work for one message stays bounded whatever it holds.
class DecodeBudget
{
public:
    // No value that a sender writes without sharing decodes to more than
    // this many bytes per byte it takes on the wire.
    static constexpr size_t kBytesPerFrameByte = 32;
    static constexpr size_t kCeilingBytes = size_t(32) * 1024 * 1024;

    // The work may be spent this many times over by refused values.
    static constexpr size_t kWorkPerByte = 2;

    static DecodeBudget forFrame(size_t frameBytes);
    explicit DecodeBudget(size_t bytes) : m_left(bytes), m_workLeft(kWorkPerByte * bytes) {}

    // Takes `bytes` from the budget; false, taking nothing, when less is left.
    // Paid for every decoded value, so kept inline.
    bool spend(size_t bytes)
    {
        if (bytes > m_left || bytes > m_workLeft)
            return false;
        m_left -= bytes;
        m_workLeft -= bytes;
        m_spent += bytes;
        return true;
    }
    // Memory held by what was decoded so far.
    size_t spent() const { return m_spent; }
    size_t left() const { return m_left; }

    // A value that did not fit, whose decoding began when `spent()` was
    // `spentBefore`: its memory is given back. Warned about the first time
    // only, so that one message cannot flood the log.
    void refuse(size_t spentBefore, const QString& valueName, size_t valueBytes);
    bool refusedAny() const { return m_refused; }

private:
    size_t m_left;
    size_t m_workLeft;
    size_t m_spent = 0;
    bool m_refused = false;
};

} // namespace tovra::qfb
