/*
 * Finds processes by reading /proc directly. Each query takes one snapshot of every process id
 * paired with its parent id, read from /proc/<pid>/stat. It then selects either the direct
 * children or the whole subtree below a pid. describe() builds a short text from the exe link and
 * cmdline of one pid, falling back to placeholders when they cannot be read.
 */
#include "ProcessTree.h"

#include <dirent.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <utility>

namespace {

// Longest command line worth quoting in a message.
constexpr std::size_t kMaxCommandLine = 300;

// Every process of /proc with its parent.
std::vector<std::pair<pid_t, pid_t>> processesWithParents()
{
    std::vector<std::pair<pid_t, pid_t>> found;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return found;
    while (const dirent* entry = ::readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        // Skips entries whose names are not all digits, such as "self".
        if (*end != '\0' || pid <= 0)
            continue;
        // The process may end between readdir and here; the text is then empty, and rfind fails
        // below.
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // The name in parentheses may hold anything; after it come the state
        // and the parent.
        const std::size_t name = text.rfind(')');
        // Uses the last ')', so a name holding ')' still parses. In "42 (x) S 7", ')' is at 5, the
        // state is at 7, and the parent starts at 5+4=9.
        if (name == std::string::npos || name + 4 > text.size())
            continue;
        const long parent = std::strtol(text.c_str() + name + 4, nullptr, 10);
        found.emplace_back(pid_t(pid), pid_t(parent));
    }
    ::closedir(proc);
    return found;
}

} // namespace

std::vector<pid_t> ProcessTree::childrenOf(pid_t pid)
{
    std::vector<pid_t> children;
    for (const auto& [child, parent] : processesWithParents()) {
        if (parent == pid)
            children.push_back(child);
    }
    return children;
}

std::vector<pid_t> ProcessTree::descendantsOf(pid_t pid)
{
    const std::vector<std::pair<pid_t, pid_t>> all = processesWithParents();
    std::vector<pid_t> found{pid};
    // Indexed rather than iterated, because found grows inside the loop. Each process is followed
    // by its children, so parents come before their children.
    for (std::size_t i = 0; i < found.size(); ++i) {
        for (const auto& [child, parent] : all) {
            if (parent == found[i])
                found.push_back(child);
        }
    }
    // Drops `pid` itself, which only seeded the search.
    found.erase(found.begin());
    return found;
}

std::string ProcessTree::describe(pid_t pid)
{
    const std::string folder = "/proc/" + std::to_string(pid);
    char program[PATH_MAX];
    // readlink does not add a terminator, so the text is built from `size`. It falls back to "?"
    // when the link cannot be read.
    const ssize_t size = ::readlink((folder + "/exe").c_str(), program, sizeof program - 1);
    std::string text = size > 0 ? std::string(program, std::size_t(size)) : std::string("?");
    std::ifstream file(folder + "/cmdline");
    std::string commandLine((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The arguments in cmdline are separated by NUL bytes.
    for (char& c : commandLine) {
        if (c == '\0')
            c = ' ';
    }
    while (!commandLine.empty() && commandLine.back() == ' ')
        commandLine.pop_back();
    // A command line longer than 300 characters keeps its first 300, followed by "...".
    if (commandLine.size() > kMaxCommandLine)
        commandLine = commandLine.substr(0, kMaxCommandLine) + "...";
    return text + " (" + (commandLine.empty() ? std::string("no command line") : commandLine) + ")";
}
