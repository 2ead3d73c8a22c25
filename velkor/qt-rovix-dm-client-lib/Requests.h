/*
 * Gives one short name per result kind to the shared request and watcher templates, so every
 * operation's request and watcher differ only in the result they carry. Only the request aliases
 * are declared as metatypes below.
 */
#pragma once

#include "BasicRequest.h"
#include "BasicRequestWatcher.h"

namespace tovra {

using Request = BasicRequest<SimpleRequestResult>;
using CompilationRequest = BasicRequest<CompilationResult>;
using BreakpointsRequest = BasicRequest<SetBreakpointRequestResult>;
using VelkorVMDescriptionRequest = BasicRequest<VelkorVMDescriptionRequestResult>;
using Rovix2WirelessDonglePairingRequest = BasicRequest<Rovix2WirelessDonglePairingResult>;

using RequestWatcher = BasicRequestWatcher<SimpleRequestResult>;
using CompilationRequestWatcher = BasicRequestWatcher<CompilationResult>;
using BreakpointsRequestWatcher = BasicRequestWatcher<SetBreakpointRequestResult>;
using VelkorVMDescriptionRequestWatcher = BasicRequestWatcher<VelkorVMDescriptionRequestResult>;
using Rovix2WirelessDonglePairingRequestWatcher = BasicRequestWatcher<Rovix2WirelessDonglePairingResult>;

} // namespace tovra

// Lets each request alias be held in a QVariant, which a Q_INVOKABLE needs to return one to QML.
Q_DECLARE_METATYPE(tovra::Request)
Q_DECLARE_METATYPE(tovra::CompilationRequest)
Q_DECLARE_METATYPE(tovra::BreakpointsRequest)
Q_DECLARE_METATYPE(tovra::VelkorVMDescriptionRequest)
Q_DECLARE_METATYPE(tovra::Rovix2WirelessDonglePairingRequest)
