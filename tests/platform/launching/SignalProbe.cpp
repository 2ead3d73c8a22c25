// Stands in for a program that the suite starts: writes the signal lines of
// its /proc/self/status (ignored and blocked signals as it began) whole to
// the file that ROVIX_SIGNAL_PROBE_REPORT names, or, where that is a
// folder, to the file named as the program in it. Then it runs the program
// that it stands in front of, PROGRAM.real beside it (PROGRAM as started),
// with its own arguments where there is one, or ends.
#include <sys/stat.h>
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
    const char* variable = std::getenv("ROVIX_SIGNAL_PROBE_REPORT");
    if (!variable)
        return 2;
    const std::string program = argv[0];
    std::string report = variable;
    struct stat about = {};
    if (::stat(report.c_str(), &about) == 0 && S_ISDIR(about.st_mode))
        report += '/' + program.substr(program.rfind('/') + 1);
    if (!writeWhole(report, signalLines()))
        return 2;
    std::string real = program + ".real";
    if (::access(real.c_str(), X_OK) != 0)
        return 0;
    argv[0] = real.data();
    ::execv(real.c_str(), argv);
    return 3;
}
