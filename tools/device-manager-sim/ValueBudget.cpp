#include "ValueBudget.h"

#include <flatbuffers/flexbuffers.h>

#include <vector>

namespace tovra::sim {

namespace {

// What one decoded value costs beyond its text: the variant and its slot.
constexpr int64_t kValueCost = 32;

bool walk(const flexbuffers::Reference& value, int64_t* budget)
{
    *budget -= kValueCost;
    if (*budget < 0)
        return false;
    const auto walkAll = [budget](const flexbuffers::Vector& elements) {
        for (size_t i = 0; i < elements.size(); ++i) {
            if (!walk(elements[i], budget))
                return false;
        }
        return true;
    };
    switch (value.GetType()) {
    case flexbuffers::FBT_STRING:
        // Decoded as UTF-16.
        *budget -= 2 * int64_t(value.AsString().length());
        break;
    case flexbuffers::FBT_MAP:
        return walkAll(value.AsMap().Values()) && *budget >= 0;
    case flexbuffers::FBT_VECTOR:
        return walkAll(value.AsVector()) && *budget >= 0;
    default:
        break;
    }
    return *budget >= 0;
}

int64_t sizeOf(const QVariant& value)
{
    int64_t size = kValueCost;
    if (value.type() == QVariant::String)
        size += 2 * int64_t(value.toString().size());
    else if (value.type() == QVariant::List) {
        for (const QVariant& element : value.toList())
            size += sizeOf(element);
    }
    return size;
}

} // namespace

bool decodesWithin(const NamedValueVector* values, int64_t budget)
{
    if (!values)
        return true;
    std::vector<uint64_t> aligned;
    for (const fb::NamedValue* entry : *values) {
        if (!entry)
            continue;
        budget -= kValueCost + 2 * int64_t(entry->name() ? entry->name()->size() : 0);
        const auto* bytes = entry->value();
        if (budget < 0)
            return false;
        if (!bytes || bytes->size() == 0)
            continue;
        // Wide scalars are read aligned, as the decoder does.
        aligned.assign((bytes->size() + sizeof(uint64_t) - 1) / sizeof(uint64_t), 0);
        auto* data = reinterpret_cast<uint8_t*>(aligned.data());
        std::copy(bytes->begin(), bytes->end(), data);
        // What does not verify decodes to nothing.
        if (flexbuffers::VerifyBuffer(data, bytes->size()) &&
            !walk(flexbuffers::GetRoot(data, bytes->size()), &budget))
            return false;
    }
    return budget >= 0;
}

int64_t decodedSize(const VariableMap& variables)
{
    int64_t size = 0;
    for (auto it = variables.cbegin(); it != variables.cend(); ++it)
        size += 2 * int64_t(it.key().size()) + sizeOf(it.value().value());
    return size;
}

} // namespace tovra::sim
