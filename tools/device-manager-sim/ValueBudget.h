#pragma once

#include "NamedValues.h"
#include "RovixVariable.h"

#include <cstdint>

// Estimates the memory of kept values (bytes of text plus a fixed cost per
// value), so that what is kept stays bounded. Received values are decoded
// within a DecodeBudget, which refuses a value that refers to one long
// string many times before it is built.
namespace tovra::sim {

// The decoded size of variables already kept, names included.
int64_t decodedSize(const VariableMap& variables);

} // namespace tovra::sim
