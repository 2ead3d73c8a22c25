// Arbitrary bytes as a received payload: frame acceptance, then decoding of
// every named value the message carries. The same bytes are also decoded as
// one bare value. Values whose elements share one string or vector are the
// seeds' main interest: whatever is decoded must stay within the budget of
// the bytes it came from.
#include "NamedValues.h"
#include "QFlexBuffers.h"
#include "fb_message_ptr.h"

#include <QVariantList>
#include <QtGlobal>
#include <cstdlib>

namespace {

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// What a decoded value holds, measured on the result itself.
size_t heldBytes(const QVariant& value)
{
    size_t bytes = 48;
    if (value.type() == QVariant::String)
        bytes += 2 * size_t(value.toString().size());
    else if (value.type() == QVariant::List)
        for (const QVariant& element : value.toList())
            bytes += heldBytes(element);
    return bytes;
}

QVariant asVariant(const tovra::RovixVariable& variable)
{
    return variable.value();
}

QVariant asVariant(const QVariant& value)
{
    return value;
}

template <typename Map> size_t heldBytes(const Map& map)
{
    size_t bytes = 0;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        bytes += heldBytes(asVariant(it.value()));
    return bytes;
}

void checkWithin(size_t held, size_t frameBytes)
{
    if (held > tovra::qfb::DecodeBudget::forFrame(frameBytes).left() + 48)
        std::abort();
}

void readValues(const tovra::fb_message_ptr& msg, size_t size)
{
    using namespace tovra;
    qfb::DecodeBudget budget = qfb::DecodeBudget::forFrame(size);
    switch (msg.type()) {
    case fb::AnyMessage_VariablesChanged:
        if (const auto* m = msg->message_as_VariablesChanged())
            checkWithin(heldBytes(readVariables(m->values(), budget)), size);
        break;
    case fb::AnyMessage_EventsEmitted:
        if (const auto* m = msg->message_as_EventsEmitted())
            checkWithin(heldBytes(readEvents(m->values(), budget)), size);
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
    checkWithin(heldBytes(tovra::qfb::decode(data, size)), size);
    return 0;
}
