#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// The processes below one process, as /proc shows them now: found by their
// parent's process id, whatever their program is and whether or not its
// file still exists.
class ProcessTree
{
public:
    // The children of `pid`, zombies included.
    static std::vector<pid_t> childrenOf(pid_t pid);
    // Every process below `pid`, parents before their children.
    static std::vector<pid_t> descendantsOf(pid_t pid);
    // The program and command line of `pid`, for a message.
    static std::string describe(pid_t pid);
};
