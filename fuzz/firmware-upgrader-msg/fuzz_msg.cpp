// Arbitrary frames into the message factory, the dump, the copy and back
// onto the wire. Input: source (2 bytes), type (2 bytes), then the payload.
#include "msg/msg.h"
#include "utils/Utf8.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>

using Velkor::Message;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// The frame of m, or empty when m cannot be written (a text that grows past
// 255 bytes when re-encoded).
std::vector<uint8_t> frameOf(const Message& m)
{
    Message::SerializationBuffer frame;
    try {
        m.serialize(frame);
    } catch (const std::runtime_error&) {
        return {};
    }
    return frame.rawData;
}

std::unique_ptr<Message> fromFrame(const std::vector<uint8_t>& frame)
{
    Message::SerializationBuffer payload;
    payload.rawData.assign(frame.begin() + 6, frame.end());
    return std::unique_ptr<Message>(
        Message::create(frame[2] | (frame[3] << 8), frame[4] | (frame[5] << 8), payload));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Rejections write diagnostics; they would drown the fuzzer's output.
    static const bool quiet = [] {
        std::cerr.rdbuf(nullptr);
        std::wcerr.rdbuf(nullptr);
        return true;
    }();
    (void)quiet;

    try {
        const std::wstring wide =
            Velkor::UTF8ToWString(std::string(reinterpret_cast<const char*>(data), size));
        // once through the codec, text is stable
        const std::string utf8 = Velkor::WStringToUTF8(wide);
        check(Velkor::WStringToUTF8(Velkor::UTF8ToWString(utf8)) == utf8);
    } catch (const std::runtime_error&) {
    }

    if (size < 4)
        return 0;
    Message::SerializationBuffer payload;
    payload.rawData.assign(data + 4, data + size);
    const std::unique_ptr<Message> message(
        Message::create(data[0] | (data[1] << 8), data[2] | (data[3] << 8), payload));
    if (!message)
        return 0;

    std::wostringstream text;
    message->dump(text);

    std::unique_ptr<Message> copy;
    try {
        copy.reset(message->clone());
    } catch (const std::runtime_error&) {
        return 0;
    }
    std::wostringstream copyText;
    copy->dump(copyText);

    const std::vector<uint8_t> frame = frameOf(*message);
    if (frame.empty())
        return 0;
    check(frameOf(*copy) == frame);
    // what was read and written once reads back and writes the same bytes
    const std::unique_ptr<Message> again = fromFrame(frame);
    check(again != nullptr);
    check(frameOf(*again) == frame);
    return 0;
}
