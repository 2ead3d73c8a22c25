// Arbitrary bytes as a received payload: frame acceptance, then decoding of
// every named value the message carries. The same bytes are also decoded as
// one bare value.
#include "NamedValues.h"
#include "QFlexBuffers.h"
#include "fb_message_ptr.h"

#include <QtGlobal>

namespace {

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

void readValues(const tovra::fb_message_ptr& msg, size_t size)
{
    using namespace tovra;
    qfb::DecodeBudget budget = qfb::DecodeBudget::forFrame(size);
    switch (msg.type()) {
    case fb::AnyMessage_VariablesChanged:
        if (const auto* m = msg->message_as_VariablesChanged())
            readVariables(m->values(), budget);
        break;
    case fb::AnyMessage_EventsEmitted:
        if (const auto* m = msg->message_as_EventsEmitted())
            readEvents(m->values(), budget);
        break;
    case fb::AnyMessage_SetVariables:
        if (const auto* m = msg->message_as_SetVariables())
            readVariables(m->values(), budget);
        break;
    case fb::AnyMessage_SendEvents:
        if (const auto* m = msg->message_as_SendEvents())
            readEvents(m->values(), budget);
        break;
    default:
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QtMessageHandler installed = qInstallMessageHandler(quiet);
    (void)installed;
    const tovra::fb_message_ptr msg = tovra::fb_message_ptr::accept(std::vector<uint8_t>(data, data + size));
    if (msg)
        readValues(msg, size);
    tovra::qfb::decode(data, size);
    return 0;
}
