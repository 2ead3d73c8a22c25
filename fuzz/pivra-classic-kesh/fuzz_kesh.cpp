// Arbitrary bytes as a Kesh script file read by the editor, in the encoding
// its first bytes and XML declaration give. Checks that the reader's outcome
// agrees with what it returns: a position for malformed files, and for
// loaded ones a visual program whose root is the element read from the file,
// with its place in it. Deep nesting, entity and attribute declarations are
// refused before the DOM parser sees them.
#include "KeshDocument.h"
#include "XmlInput.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using Velkor::KeshDocument::ReadResult;
    const ReadResult result =
        Velkor::KeshDocument::parse(QByteArray(reinterpret_cast<const char*>(data), int(size)));
    switch (result.outcome) {
    case ReadResult::MalformedXml:
        if (result.errorMessage.isEmpty() || !result.visualProgram.isNull())
            std::abort();
        break;
    case ReadResult::NoVisualProgram:
        if (!result.visualProgram.isNull())
            std::abort();
        break;
    case ReadResult::Loaded:
        if (result.visualProgram.documentElement().lineNumber() < 1)
            std::abort();
        break;
    case ReadResult::TooLarge:
        if (size <= size_t(Velkor::RovixPivra::XmlInput::kMaxBytes))
            std::abort();
        break;
    case ReadResult::Unreadable:
        std::abort();
    }
    return 0;
}
