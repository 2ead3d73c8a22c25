/*
 * Maps metatype ids to the wrappers that serve them; the one static instance returned by
 * wrapperRegistry deletes the wrappers it holds.
 */
#include "WrapperRegistry.h"

#include "VariantWrapperBase.h"

namespace tovra::qml {

VariantWrapperBase* WrapperRegistry::find(int type) const
{
    const auto found = m_wrappers.find(type);
    return found == m_wrappers.end() ? nullptr : found->second;
}

bool WrapperRegistry::add(int type, VariantWrapperBase* wrapper)
{
    // emplace keeps an existing entry, so a second wrapper for the same id is not stored.
    return m_wrappers.emplace(type, wrapper).second;
}

void WrapperRegistry::clear()
{
    for (auto& entry : m_wrappers)
        delete entry.second;
    m_wrappers.clear();
}

WrapperRegistry& wrapperRegistry()
{
    static WrapperRegistry registry;
    return registry;
}

} // namespace tovra::qml
