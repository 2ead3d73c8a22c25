#pragma once

#include "DecodeBudget.h"
#include "RovixVariable.h"
#include "rovix-device-manager_generated.h"

#include <QDateTime>
#include <flatbuffers/flatbuffers.h>

namespace tovra {

using NamedValueVector = flatbuffers::Vector<flatbuffers::Offset<fb::NamedValue>>;

namespace detail {
// Writes one NamedValue per entry, sorted by name in key order.
flatbuffers::Offset<NamedValueVector> serialize_variables(flatbuffers::FlatBufferBuilder& builder,
                                                          const VariableMap& variables);
flatbuffers::Offset<NamedValueVector> serialize_events(flatbuffers::FlatBufferBuilder& builder,
                                                       const EventMap& events);
} // namespace detail

// Reads a received vector; entries without a name are skipped and a later
// entry replaces an earlier one of the same name. An absent vector reads as
// an empty map. The values share the budget of their message: one that does
// not fit in what is left reads as invalid, and the others are still read.
VariableMap readVariables(const NamedValueVector* values, qfb::DecodeBudget& budget);
EventMap readEvents(const NamedValueVector* values, qfb::DecodeBudget& budget);
// As above, within the largest budget any one message may have.
VariableMap readVariables(const NamedValueVector* values);
EventMap readEvents(const NamedValueVector* values);

// Milliseconds since the epoch as sent by a device manager; 0 stands for the
// time of receipt.
QDateTime messageTimestamp(uint64_t msecsSinceEpoch);

} // namespace tovra
