/*
 * Registers a log sink for the lifetime of an object and sorts messages into two lists: errors,
 * and all other levels.
 */
#pragma once

// Collects the error lines written while it exists.

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine::testing {

class LogCapture {
public:
    LogCapture() {
        _sink = Log::AddSink([this](LogLevel level, std::string_view message) {
            (level == LogLevel::Error ? _errors : _infos).emplace_back(message);
        });
    }
    ~LogCapture() { Log::RemoveSink(_sink); }
    // The sink holds this object's address and the destructor removes it by id, so a copy would
    // remove the same sink twice.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Errors() const { return _errors; }
    // Info and warning lines.
    const std::vector<std::string>& Infos() const { return _infos; }

private:
    int _sink = 0;
    std::vector<std::string> _errors;
    std::vector<std::string> _infos;
};

}  // namespace engine::testing
