/*
 * Keeps a per-thread stack of dispatch scopes, linked from the innermost outward. Constructing a
 * scope pushes it and destroying it pops it. `waitStarts` walks the whole stack so that every
 * enclosing dispatch resumes reading, each at most once.
 */
#include "DispatchScope.h"

#include <utility>

namespace tovra::detail {

namespace {
// Each thread has its own stack, so a wait only resumes dispatches on its own thread.
thread_local DispatchScope* innermost = nullptr;
}

DispatchScope::DispatchScope(std::function<void()> keepReading)
    : m_outer(innermost), m_keepReading(std::move(keepReading))
{
    innermost = this;
}

DispatchScope::~DispatchScope()
{
    // This restores the enclosing scope, which is correct only when scopes are destroyed in
    // reverse order of construction, as scoped objects are.
    innermost = m_outer;
}

void DispatchScope::waitStarts()
{
    // Nested dispatches each get told, not only the innermost one, since any of them may hold back
    // its connection's reading.
    for (DispatchScope* scope = innermost; scope; scope = scope->m_outer) {
        // Once per dispatch: reading, once resumed, keeps itself going.
        if (!std::exchange(scope->m_told, true))
            scope->m_keepReading();
    }
}

} // namespace tovra::detail
