#pragma once

#include <cstdlib>
#include <cstring>

// A case that cannot run on this machine, or as this user, skips and says
// why. CI runs every test as root with everything set up (CI=true): there
// such a skip would only hide a set-up that lost what the case needs, so the
// case fails instead, with the same reason.
namespace rovix::test {

inline bool inCi()
{
    const char* ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}

} // namespace rovix::test

// For Qt Test cases; `reason` is a string literal.
#define ROVIX_QSKIP_OR_FAIL_IN_CI(reason)                                                                    \
    do {                                                                                                     \
        if (rovix::test::inCi())                                                                             \
            QFAIL("cannot run in CI: " reason);                                                              \
        QSKIP(reason);                                                                                       \
    } while (false)

// For GoogleTest cases.
#define ROVIX_GTEST_SKIP_OR_FAIL_IN_CI(reason)                                                               \
    do {                                                                                                     \
        if (rovix::test::inCi())                                                                             \
            FAIL() << "cannot run in CI: " << (reason);                                                      \
        GTEST_SKIP() << (reason);                                                                            \
    } while (false)
