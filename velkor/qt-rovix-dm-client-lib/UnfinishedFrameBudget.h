#pragma once

#include "Frame.h"

#include <cstddef>

namespace tovra {

// What the connections of one client may hold together of frames that have
// begun to arrive and are not whole yet. Connections to other computers
// share all of it but room for one frame of the largest size, which is kept
// for connections to this computer: peers elsewhere cannot keep the frames
// of the local device manager out.
class UnfinishedFrameBudget
{
public:
    explicit UnfinishedFrameBudget(size_t limit = frame::kMaxUnfinishedBytes,
                                   size_t keptForThisComputer = frame::kMaxPayloadSize);

    // Takes `bytes` for a connection; false, taking nothing, when that would
    // go past what such a connection may take.
    bool take(size_t bytes, bool thisComputer);
    void give(size_t bytes);
    size_t held() const { return m_held; }
    // The most that may be held once a connection of this kind has taken
    // its part.
    size_t bound(bool thisComputer) const;

private:
    size_t m_limit;
    size_t m_keptForThisComputer;
    size_t m_held = 0;
};

} // namespace tovra
