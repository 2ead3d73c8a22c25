#pragma once

#include <boost/system/error_code.hpp>
#include <fmt/format.h>
#include <fmt/ostream.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <string>
#include <utility>

// Error codes log as their stream form, "category:value".
template <> struct fmt::formatter<boost::system::error_code> : fmt::ostream_formatter
{};

namespace tovra {

// The process-wide "console" logger: colour standard output, level trace,
// every line flushed at once.
extern std::shared_ptr<spdlog::logger> logger;

// The file-name column of a log line: the name after the last "/" or "\",
// cut to 20 characters and right-aligned in 20.
std::string log_filename(const char* path);

void setLogLevel(spdlog::level::level_enum level);

// Logs "<file column>@L<line>:\t<message>", the message being the format
// string filled in with fmt's syntax. Callers pass __FILE__ and __LINE__.
// Never throws: a faulty format string is logged as it stands.
template <typename... Args>
void log(spdlog::level::level_enum level, const char* file, int line, const char* format, Args&&... args)
{
    if (!logger || !logger->should_log(level))
        return;
    std::string message;
    try {
        message = fmt::format(fmt::runtime(format), std::forward<Args>(args)...);
    } catch (const fmt::format_error& e) {
        message = std::string(format) + " [bad log format: " + e.what() + "]";
    }
    logger->log(level, "{}@L{}:\t{}", log_filename(file), line, message);
}

} // namespace tovra

std::shared_ptr<spdlog::logger> get_logger();
