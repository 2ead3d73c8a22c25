/*
 * Sets up the conditions a settings write is tested under, in the calling process: a lowered soft
 * file-size limit, a seccomp filter against hard links and unnamed files, a small tmpfs in a
 * private mount namespace, and a nearly full disk. Each function returns false with errno as the
 * failing call left it. Apart from the file-size limit, nothing here can be undone, which is why
 * these are made in a forked child.
 */
#include "ChildConditions.h"

#include "FileSizeLimit.h"

#include <QFile>

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <string>

namespace rovix::test {

namespace {

#if defined(__x86_64__)
// The architecture seccomp reports for the native system-call table. The filter lets calls made
// under any other architecture through untouched.
constexpr unsigned kAuditArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kAuditArch = AUDIT_ARCH_AARCH64;
#else
// Zero marks an architecture the filter has no call numbers for. It makes refuseHardLinks() fail
// with ENOSYS.
constexpr unsigned kAuditArch = 0;
#endif

} // namespace

bool limitFileSize(rlim_t bytes)
{
    // Called before the limit is lowered, so the very first write past it already fails rather
    // than ends the process.
    rovix::file_size_limit::failWritesPastTheLimit();
    rlimit limit = {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return false;
    // Only the soft limit changes and the hard limit stays, so liftFileSizeLimit() can raise it
    // again without privilege. For example, bytes 1024 under an unlimited hard limit lets a file
    // grow to 1024 bytes.
    limit.rlim_cur = bytes;
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

bool liftFileSizeLimit()
{
    rlimit limit = {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return false;
    // Back up to the hard limit, which limitFileSize() left as it was.
    limit.rlim_cur = limit.rlim_max;
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

bool refuseHardLinks()
{
    if (kAuditArch == 0) {
        errno = ENOSYS;
        return false;
    }
    // The low half of openat()'s flags, and the bit O_TMPFILE adds to
    // O_DIRECTORY.
    constexpr unsigned kFlags = offsetof(seccomp_data, args[2]);
    constexpr unsigned kUnnamedFile = O_TMPFILE & ~O_DIRECTORY;
    // Jump offsets count the instructions skipped, so the order matters. A foreign arch falls to
    // the first ALLOW. linkat jumps 7 and link 6, both to the final EPERM. openat skips one ALLOW
    // to reach the flags check, where JSET on the unnamed-file bit returns EOPNOTSUPP and
    // otherwise ALLOW. Inserting an instruction means recounting these offsets.
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kAuditArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_linkat, 7, 0),
#ifdef __NR_link
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_link, 6, 0),
#else
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_linkat, 6, 0),
#endif
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kFlags),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, kUnnamedFile, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EOPNOTSUPP & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EPERM & SECCOMP_RET_DATA)),
    };
    // The length is the number of entries, 13 here.
    const sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    // No-new-privileges must come first: without it an unprivileged process may not install a
    // filter. The filter then lasts for the process's life and is inherited by its children.
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

bool mountSmallDisk(const QString& folder, qint64 bytes)
{
    const std::string options = "size=" + std::to_string(bytes);
    // Mounts are made private recursively before mounting, so the tmpfs does not propagate back
    // into the original namespace, where / is often shared. For example, bytes 65536 gives the
    // options "size=65536".
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.c_str()) == 0;
}

bool fillDisk(const QString& folder, qint64 left)
{
    struct statvfs disk = {};
    if (::statvfs(QFile::encodeName(folder).constData(), &disk) != 0)
        return false;
    // The bytes free to an unprivileged writer, less what should remain. For example, 100 blocks
    // of 4096 with left 8192 gives 401408 bytes, written as 98 full chunks. When no more than left
    // is free, the file is created empty.
    qint64 filling = qint64(disk.f_bavail) * qint64(disk.f_frsize) - left;
    // O_EXCL makes a second call on the same folder fail, since the filling file is never removed.
    const int fd = ::open(QFile::encodeName(folder + QStringLiteral("/filling")).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const std::string chunk(4096, 'f');
    while (filling > 0) {
        const ssize_t written =
            ::write(fd, chunk.data(), size_t(std::min<qint64>(filling, qint64(chunk.size()))));
        // A full disk or any other error ends the fill as a failure, and the partly written file
        // stays.
        if (written <= 0) {
            ::close(fd);
            return false;
        }
        filling -= written;
    }
    return ::close(fd) == 0;
}

} // namespace rovix::test
