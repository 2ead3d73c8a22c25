// Past the file-size limit a write fails with EFBIG instead of ending the
// program, and programs started afterwards keep the system's default.
#include "FileSizeLimit.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

namespace {

constexpr rlim_t kLimit = 100;
constexpr size_t kWritten = 1000;

std::string temporaryPath(const char* name)
{
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder && *folder ? folder : "/tmp") + "/file-size-limit-test-" +
           std::to_string(::getpid()) + "-" + name;
}

// How a child that ran `body` ended, as waitpid() tells it.
template <typename Body> int statusOfChild(Body body)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(body());
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return -1;
    return status;
}

// The bytes up to the limit, then EFBIG: 0 when so.
int writePastTheLimit(const std::string& path)
{
    const rlimit bound{kLimit, kLimit};
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::setrlimit(RLIMIT_FSIZE, &bound) != 0)
        return 10;
    const std::string bytes(kWritten, 'x');
    if (::write(fd, bytes.data(), bytes.size()) != ssize_t(kLimit))
        return 11;
    if (::write(fd, bytes.data(), bytes.size()) != -1 || errno != EFBIG)
        return 12;
    return 0;
}

TEST(FileSizeLimit, AWritePastItFailsWithEfbig)
{
    const std::string path = temporaryPath("written");
    const int status = statusOfChild([&] {
        rovix::file_size_limit::failWritesPastTheLimit();
        return writePastTheLimit(path);
    });
    ::unlink(path.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The launcher starts other programs and the desktop's URL opener: they
// must not find the signal ignored.
TEST(FileSizeLimit, ProgramsStartedAfterwardsEndAsTheSystemWants)
{
    const std::string path = temporaryPath("started");
    const int status = statusOfChild([&] {
        rovix::file_size_limit::failWritesPastTheLimit();
        const rlimit bound{kLimit, kLimit};
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || ::dup2(fd, STDOUT_FILENO) < 0 || ::setrlimit(RLIMIT_FSIZE, &bound) != 0)
            return 10;
        const std::string count = std::to_string(kWritten);
        ::execlp("head", "head", "-c", count.c_str(), "/dev/zero", static_cast<char*>(nullptr));
        return 11;
    });
    ::unlink(path.c_str());
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
}

} // namespace
