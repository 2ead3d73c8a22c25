#pragma once

#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>

#include <optional>

// Who saves in tests of what permissions allow: "nobody" when the test runs
// as the superuser, whom permissions do not bind; else the user running it.
struct Writer
{
    uid_t uid;
    gid_t gid;
};

inline std::optional<Writer> unprivilegedWriter()
{
    if (::geteuid() != 0)
        return Writer{::geteuid(), ::getegid()};
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody)
        return std::nullopt;
    return Writer{nobody->pw_uid, nobody->pw_gid};
}
