/*
 * Builds small FlexBuffers vectors whose elements all point, through ReuseValue, at one string or
 * one inner vector written once, so the buffer stays small while a decoder that copies per
 * reference produces one copy of the shared piece for each element.
 */
#include "AmplifiedValues.h"

#include <flatbuffers/flexbuffers.h>
#include <string>

namespace tovra::test::peer {

// The string is always written, so `references` of 0 or 1 both yield a vector of one element.
std::vector<uint8_t> sharedTextVector(size_t references, size_t textLength)
{
    const std::string text(textLength, 'x');
    flexbuffers::Builder builder;
    const size_t start = builder.StartVector();
    builder.String(text);
    // The string is written once; every further element refers to it.
    const auto shared = builder.LastValue();
    for (size_t i = 1; i < references; ++i)
        builder.ReuseValue(shared);
    // The two false arguments make an untyped vector of variable length, so each element keeps its
    // own type tag and a reused string can stand in it.
    builder.EndVector(start, false, false);
    // Finish writes the root; GetBuffer is read only after it.
    builder.Finish();
    return builder.GetBuffer();
}

// Naive decoding copies the text outer * inner times; with outer 100 and inner 100 that is 10000
// copies.
std::vector<uint8_t> sharedNestedVector(size_t outer, size_t inner, size_t textLength)
{
    const std::string text(textLength, 'y');
    flexbuffers::Builder builder;
    const size_t outerStart = builder.StartVector();
    const size_t innerStart = builder.StartVector();
    builder.String(text);
    const auto sharedText = builder.LastValue();
    for (size_t i = 1; i < inner; ++i)
        builder.ReuseValue(sharedText);
    // The inner vector is closed inside the still open outer one, so it becomes the outer vector's
    // first element.
    builder.EndVector(innerStart, false, false);
    // The inner vector is written once; every further element refers to it.
    const auto shared = builder.LastValue();
    for (size_t i = 1; i < outer; ++i)
        builder.ReuseValue(shared);
    builder.EndVector(outerStart, false, false);
    builder.Finish();
    return builder.GetBuffer();
}

} // namespace tovra::test::peer
