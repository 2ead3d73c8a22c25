// Stands in for a program that the suite starts: writes the signal lines of
// its /proc/self/status (ignored and blocked signals as it began) whole to
// the file that ROVIX_SIGNAL_PROBE_REPORT names, then runs the program that
// ROVIX_SIGNAL_PROBE_THEN names with its own arguments, if any, or ends.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

std::string signalLines()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    std::string lines;
    while (std::getline(status, line)) {
        if (line.rfind("SigIgn:", 0) == 0 || line.rfind("SigBlk:", 0) == 0)
            lines += line + '\n';
    }
    return lines;
}

bool writeWhole(const std::string& path, const std::string& text)
{
    const std::string partial = path + ".partial";
    {
        std::ofstream file(partial, std::ios::trunc);
        if (!(file << text))
            return false;
    }
    return std::rename(partial.c_str(), path.c_str()) == 0;
}

} // namespace

int main(int, char** argv)
{
    const char* report = std::getenv("ROVIX_SIGNAL_PROBE_REPORT");
    if (!report || !writeWhole(report, signalLines()))
        return 2;
    if (const char* then = std::getenv("ROVIX_SIGNAL_PROBE_THEN")) {
        argv[0] = const_cast<char*>(then);
        ::execv(then, argv);
        return 3;
    }
    return 0;
}
