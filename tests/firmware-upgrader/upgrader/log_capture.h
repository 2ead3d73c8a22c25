/*
 * Adds an ostream sink with pattern %v to tovra::logger for as long as the object lives and
 * removes that same sink in the destructor, so only messages logged in between are seen.
 * messages() splits the captured text into lines and drops everything up to the first tab; has()
 * asks for an exact whole-line match.
 */
#pragma once

#include "log.h"

#include <spdlog/sinks/ostream_sink.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// Copies the upgrader's log lines (message part only) while it lives.
class log_capture
{
public:
    log_capture() : sink_(std::make_shared<spdlog::sinks::ostream_sink_mt>(stream_))
    {
        sink_->set_pattern("%v");
        tovra::logger->sinks().push_back(sink_);
    }
    ~log_capture()
    {
        auto& sinks = tovra::logger->sinks();
        sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
    }

    // The messages, without the file and line column.
    std::vector<std::string> messages() const
    {
        std::vector<std::string> lines;
        std::istringstream in(stream_.str());
        for (std::string line; std::getline(in, line);) {
            const auto tab = line.find('\t');
            lines.push_back(tab == std::string::npos ? line : line.substr(tab + 1));
        }
        return lines;
    }

    bool has(const std::string& message) const
    {
        const auto lines = messages();
        return std::find(lines.begin(), lines.end(), message) != lines.end();
    }

private:
    // Declared before sink_, so the stream exists when sink_ is built around it.
    std::ostringstream stream_;
    std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink_;
};
