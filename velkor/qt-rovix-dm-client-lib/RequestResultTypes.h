#pragma once

#include "CompilationResult.h"
#include "Rovix2WirelessDonglePairingResult.h"
#include "SetBreakpointRequestResult.h"
#include "SimpleRequestResult.h"
#include "VelkorVMDescriptionRequestResult.h"

#include <cstdint>

namespace tovra::detail {

// A constant per result type, stored in each request so that the dispatcher
// can tell what an answer may complete.
template <typename T> struct request_result_tag;

template <> struct request_result_tag<SimpleRequestResult>
{
    static constexpr uint32_t value = 0x8543ec0d;
};
template <> struct request_result_tag<SetBreakpointRequestResult>
{
    static constexpr uint32_t value = 0xf2f36208;
};
template <> struct request_result_tag<CompilationResult>
{
    static constexpr uint32_t value = 0x61513229;
};
template <> struct request_result_tag<VelkorVMDescriptionRequestResult>
{
    static constexpr uint32_t value = 0xdb0d6e14;
};
template <> struct request_result_tag<Rovix2WirelessDonglePairingResult>
{
    static constexpr uint32_t value = 0x478fa12d;
};

} // namespace tovra::detail
