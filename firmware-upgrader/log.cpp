/*
 * Sets up the process-wide "console" logger during static initialisation and provides the two
 * helpers the log template calls: the padded file-name column and a level setter.
 */
#include "log.h"

#include <spdlog/sinks/stdout_color_sinks.h>

#include <cstring>

std::shared_ptr<spdlog::logger> get_logger()
{
    auto console = spdlog::get("console");
    if (!console)
        console = spdlog::stdout_color_mt("console");
    console->set_level(spdlog::level::trace);
    console->flush_on(spdlog::level::trace);
    return console;
}

namespace tovra {

std::shared_ptr<spdlog::logger> logger = get_logger();

std::string log_filename(const char* path)
{
    constexpr size_t width = 20;
    if (!path)
        path = "";
    const char* name = path;
    for (const char* p = path; *p; ++p) {
        if (*p == '/' || *p == '\\')
            name = p + 1;
    }
    std::string column(name, strnlen(name, width));
    // strnlen caps the size at 20, so the pad count never underflows. For example, "a/b/Foo.cpp"
    // becomes 13 spaces followed by "Foo.cpp".
    column.insert(0, width - column.size(), ' ');
    return column;
}

void setLogLevel(spdlog::level::level_enum level)
{
    logger->set_level(level);
}

} // namespace tovra
