#pragma once

#include "NamedValues.h"
#include "RovixVariable.h"

#include <cstdint>

// A value may refer to one long string many times: it then decodes into
// far more memory than the bytes that carried it. These estimate the
// decoded size (bytes of text plus a fixed cost per value) so that such a
// value is refused before it is decoded, and what is kept stays bounded.
namespace tovra::sim {

// Whether the values of a message decode within `budget` bytes in all;
// walks the verified buffers without decoding them and stops as soon as
// the budget is spent.
bool decodesWithin(const NamedValueVector* values, int64_t budget);

// The decoded size of variables already kept, names included.
int64_t decodedSize(const VariableMap& variables);

} // namespace tovra::sim
