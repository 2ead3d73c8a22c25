#include "ValueBudget.h"

namespace tovra::sim {

namespace {

// What one decoded value costs beyond its text: the variant and its slot.
constexpr int64_t kValueCost = 32;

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

int64_t decodedSize(const VariableMap& variables)
{
    int64_t size = 0;
    for (auto it = variables.cbegin(); it != variables.cend(); ++it)
        size += 2 * int64_t(it.key().size()) + sizeOf(it.value().value());
    return size;
}

} // namespace tovra::sim
