/*
 * Estimates the memory of stored variables and keeps a running total reserved against the
 * configured bound, refusing any reservation past it and logging at most one warning per kind.
 */
#include "StoredStateBudget.h"

#include "ClientLogging.h"

#include <QVariantList>
#include <algorithm>

namespace tovra {

namespace {

// A fixed entry cost, plus two bytes per UTF-16 character for strings; lists add each element's
// own estimate, so a list holding "ab" costs 64 + (64 + 4) = 132.
size_t estimatedValueSize(const QVariant& value)
{
    size_t size = StoredStateBudget::kEntryCost;
    if (value.type() == QVariant::String)
        size += 2 * size_t(value.toString().size());
    else if (value.type() == QVariant::List)
        for (const QVariant& element : value.toList())
            size += estimatedValueSize(element);
    return size;
}

} // namespace

size_t StoredStateBudget::estimatedSize(const VariableMap& variables)
{
    size_t size = 0;
    for (auto it = variables.cbegin(); it != variables.cend(); ++it)
        size += 2 * size_t(it.key().size()) + estimatedValueSize(it.value().value());
    return size;
}

bool StoredStateBudget::reserve(size_t bytes)
{
    // Checked as a subtraction so that m_used + bytes cannot overflow; a total already above a
    // bound lowered by setLimits refuses everything.
    if (m_used > m_limits.storedBytes || bytes > m_limits.storedBytes - m_used)
        return false;
    m_used += bytes;
    return true;
}

void StoredStateBudget::release(size_t bytes)
{
    // Clamped, so releasing more than is held leaves zero instead of wrapping around.
    m_used -= std::min(bytes, m_used);
}

void StoredStateBudget::warnOnce(Kind kind, const QString& text)
{
    if (m_warned & kind)
        return;
    m_warned |= kind;
    qCWarning(lcDmClientLimits).noquote() << text;
}

} // namespace tovra
