#pragma once

#include <map>

namespace tovra::qml {

class VariantWrapperBase;

// The process-wide table of request wrappers by the metatype id of the
// handle type they serve. It owns the wrappers it holds.
class WrapperRegistry
{
public:
    WrapperRegistry() = default;
    WrapperRegistry(const WrapperRegistry&) = delete;
    WrapperRegistry& operator=(const WrapperRegistry&) = delete;
    ~WrapperRegistry() { clear(); }

    VariantWrapperBase* find(int type) const;
    // False, leaving the table as it was, when the type has a wrapper already.
    bool add(int type, VariantWrapperBase* wrapper);
    // Deletes every wrapper and empties the table, so that nothing can reach
    // a deleted wrapper afterwards.
    void clear();

private:
    std::map<int, VariantWrapperBase*> m_wrappers;
};

WrapperRegistry& wrapperRegistry();

} // namespace tovra::qml
