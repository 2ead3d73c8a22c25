#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// FlexBuffers values a hostile peer may send: small buffers whose elements
// all refer to one shared piece, so that decoding them naively copies that
// piece once per reference.
namespace tovra::test::peer {

// A vector of `references` elements that all point at one string of
// `textLength` characters.
std::vector<uint8_t> sharedTextVector(size_t references, size_t textLength);

// A vector of `outer` elements that all point at one inner vector, whose
// `inner` elements all point at one string of `textLength` characters.
// (FlexBuffers' verifier counts every visit of a string or vector against the
// buffer's size, which bounds outer * inner.)
std::vector<uint8_t> sharedNestedVector(size_t outer, size_t inner, size_t textLength);

} // namespace tovra::test::peer
