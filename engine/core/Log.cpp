/*
 * Counts log lines, prints them and passes them on to the sinks. Info, Warning and Error all go
 * through Write, which raises the counter first, then applies the console level, then calls the
 * sinks. The counters, the level and the sinks sit in one state object shared by the whole
 * process.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace engine {

namespace {
struct LogState {
    int errors = 0;
    int warnings = 0;
    int nextSinkId = 1;
    LogLevel consoleLevel = LogLevel::Info;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& State() {
    // Built on first use, so code that logs during static initialisation finds it ready.
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}
}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    if (level == LogLevel::Error) ++s.errors;
    if (level == LogLevel::Warning) ++s.warnings;
    if (level >= s.consoleLevel) {
        // A string_view need not end in a zero byte, so the length is passed along with the data.
        std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
    }
    // A sink may remove itself while it runs: iterate over a copy.
    const auto sinks = s.sinks;
    // A sink removed by an earlier one still gets this line, and one added meanwhile does not.
    for (const auto& [id, sink] : sinks) sink(level, message);
}

int Log::ErrorCount() { return State().errors; }
int Log::WarningCount() { return State().warnings; }
void Log::ResetCounts() {
    State().errors = 0;
    State().warnings = 0;
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    // Ids count up from 1 and are not handed out again, so a stale id removes nothing.
    const int id = s.nextSinkId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetConsoleLevel(LogLevel level) { State().consoleLevel = level; }

}  // namespace engine
