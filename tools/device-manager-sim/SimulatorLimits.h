#pragma once

namespace tovra::sim {

// The longest robot name the simulator keeps, in characters.
constexpr int kMaxNameLength = 128;

} // namespace tovra::sim
