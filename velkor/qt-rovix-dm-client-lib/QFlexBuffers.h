#pragma once

#include "DecodeBudget.h"

#include <QVariant>
#include <cstdint>
#include <flatbuffers/flexbuffers.h>
#include <vector>

namespace tovra::qfb {

namespace detail {
// Appends the value to the builder without finishing it. A type that has no
// FlexBuffers form is warned about and appends nothing.
void to_flexbuffer(const QVariant& value, flexbuffers::Builder& builder);
// As to_flexbuffer; returns false when nothing was appended.
bool append(const QVariant& value, flexbuffers::Builder& builder);
} // namespace detail

// Encodes the value as one finished buffer. A value that has no FlexBuffers
// form is written as null, so the buffer is always well formed.
void encodeInto(const QVariant& value, flexbuffers::Builder& builder);
std::vector<uint8_t> encode(const QVariant& value);

// Decodes one buffer received from a peer. Bytes that are not a well-formed
// buffer give an invalid QVariant and one warning. A value that would decode
// to more than the budget has left is an invalid QVariant too (see
// DecodeBudget); the name only serves the warning.
QVariant decode(const uint8_t* data, size_t size, DecodeBudget& budget, const QString& name = QString());
// As above with a budget of the buffer's own.
QVariant decode(const uint8_t* data, size_t size);

} // namespace tovra::qfb
