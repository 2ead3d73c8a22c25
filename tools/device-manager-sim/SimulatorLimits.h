#pragma once

#include "Frame.h"

#include <cstdint>

// Bounds on what one client may make the simulator hold or do, so that a
// broken or hostile peer cannot starve it or the clients that behave.
namespace tovra::sim {

// The longest robot, scratchpad or event name kept, in characters.
constexpr int kMaxNameLength = 128;

// A client that has not completed its handshake within this time is
// dropped, and until then its frames may not be longer than a handshake
// needs.
constexpr int kHandshakeDeadlineMs = 5000;
constexpr uint32_t kMaxHandshakeFrameSize = 64 * 1024;
// Clients that have connected but not yet completed their handshake, of
// other computers and of this computer each; when another arrives, the
// oldest of its side's address that holds the most of them goes. Apart,
// because peers elsewhere may connect from many addresses at will: in one
// table they would push out, one by one, this computer's programs that are
// slow to send their handshake.
constexpr int kMaxPendingHandshakes = 32;
// All clients at once. A client that has completed its handshake is never
// dropped to make room: past this bound, or past the bound of its address,
// a new client takes the place of one still in its handshake (one of
// another computer only that of another computer) or is refused. Fewer
// when the process may open fewer files: some descriptors are kept for
// everything else, so that accepting never fails for want of one.
constexpr int kMaxConnections = 256;
// Clients from one address at once (every program of this computer shares
// the loopback address): one peer cannot fill the table for the others.
constexpr int kMaxConnectionsPerAddress = 32;
// Places that clients of other computers cannot take, however many of them
// connect: this computer's programs (on loopback) always find as many
// places as one address may hold. At most half of a smaller table.
constexpr int kPlacesForThisComputer = 32;
constexpr int kReservedDescriptors = 32;
// After a failed accept, accepting starts again this much later.
constexpr int kAcceptRetryMs = 1000;

// Each frame must arrive whole within frame::kWholeFrameDeadlineMs, and
// frames not yet whole of all clients together may hold at most
// frame::kMaxUnfinishedBytes, of which clients of other computers may hold
// all but frame::kUnfinishedBytesKeptForThisComputer (the client library's
// split): past the share of other computers, the one of theirs that holds
// the most is dropped; past the whole bound, for a client of this computer
// those of other computers go first, while they hold anything, and then the
// client that holds the most (any client of this computer may be the
// hostile one), so that a frame from this computer is not refused for what
// other computers hold.

// Bytes queued for a client that does not read; past it the client is
// dropped. Room for more than one frame of the largest size.
constexpr int64_t kMaxQueuedOutputBytes = 16 * 1024 * 1024;

// Variables kept for one robot or one group: their number, and their
// decoded size (also the most one SetVariables may decode to).
constexpr int kMaxVariables = 256;
constexpr int64_t kMaxVariablesBytes = 1024 * 1024;
// Scratchpads kept for one group, and the longest text of one, in bytes.
constexpr int kMaxScratchpads = 32;
constexpr int kMaxScratchpadLength = 256 * 1024;
// Events described for one group, and breakpoints set on one robot.
constexpr int kMaxEvents = 256;
constexpr int kMaxBreakpoints = 4096;

} // namespace tovra::sim
