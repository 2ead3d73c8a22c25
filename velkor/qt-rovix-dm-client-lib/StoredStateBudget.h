#pragma once

#include "RovixVariable.h"

#include <QString>
#include <cstddef>

namespace tovra {

// Bounds on what the library keeps of one device manager's reports: its
// robots, and the scratchpads, shared variables and events tables of their
// groups. Any
// computer on the network may be a device manager, so none of this may grow
// with what a peer chooses to send. Past a bound the excess is dropped and
// one warning per kind is logged for the connection.
class StoredStateBudget
{
public:
    // Shared variables, events tables and scratchpads of all groups, in
    // estimated bytes.
    static constexpr size_t kMaxStoredBytes = size_t(64) * 1024 * 1024;
    static constexpr int kMaxScratchpadsPerGroup = 64;
    static constexpr size_t kMaxRobots = 100000;
    // Robot names and firmware versions are cut to these lengths.
    static constexpr int kMaxNameLength = 256;
    static constexpr int kMaxVersionLength = 64;

    // What one stored value, text or table entry costs beyond its text.
    static constexpr size_t kEntryCost = 64;
    // Estimated memory of stored variables, names included.
    static size_t estimatedSize(const VariableMap& variables);

    struct Limits
    {
        size_t storedBytes = kMaxStoredBytes;
        int scratchpadsPerGroup = kMaxScratchpadsPerGroup;
        size_t robots = kMaxRobots;
    };

    enum Kind
    {
        Robots = 0x1,
        RobotTexts = 0x2,
        Scratchpads = 0x4,
        SharedVariables = 0x8,
        EventsTables = 0x10
    };

    // Tighter bounds, for tests.
    void setLimits(const Limits& limits) { m_limits = limits; }
    const Limits& limits() const { return m_limits; }

    // Takes `bytes` for storage; false, taking nothing, when it would pass
    // the bound.
    bool reserve(size_t bytes);
    void release(size_t bytes);
    size_t used() const { return m_used; }

    void warnOnce(Kind kind, const QString& text);

private:
    Limits m_limits;
    size_t m_used = 0;
    int m_warned = 0;
};

} // namespace tovra
