#include "WithoutPrivileges.h"

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace {

bool superuser()
{
    return ::getuid() == 0 || ::geteuid() == 0;
}

} // namespace

bool rovix::test::dropPrivileges() noexcept
{
    // Nothing executed from here on gains a privilege: not by a set-user-ID
    // program, nor by capabilities attached to a file.
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return false;
    // The bounding set first, while the capability to shrink it is still
    // held: the superuser's programs get at exec what is left in it, so
    // emptying it is what keeps user ID 0 from getting them all back. An
    // ordinary user may not shrink it, and needs not: it grants him nothing.
    for (int capability = 0; ::prctl(PR_CAPBSET_READ, capability, 0, 0, 0) >= 0; ++capability) {
        if (::prctl(PR_CAPBSET_READ, capability, 0, 0, 0) == 1 &&
            ::prctl(PR_CAPBSET_DROP, capability, 0, 0, 0) != 0 && superuser())
            return false;
    }
    // Ambient capabilities would be kept across exec; kernels without them
    // (EINVAL) have none to keep.
    if (::prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0) != 0 && errno != EINVAL)
        return false;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capset, &header, none) != 0)
        return false;

    // What is left, read back: nothing.
    __user_cap_data_struct held[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, held) != 0)
        return false;
    for (const auto& set : held) {
        if (set.effective || set.permitted || set.inheritable) {
            errno = EPERM;
            return false;
        }
    }
    return true;
}
