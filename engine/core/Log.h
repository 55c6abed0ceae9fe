#pragma once

// The engine's log. Every line goes to stderr and to the installed sinks; error lines are counted,
// because the headless runner and CI treat any logged error as a failure.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel : uint8_t { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Number of error lines written since start or since ResetCounts().
    static int ErrorCount();
    static int WarningCount();
    static void ResetCounts();

    // Extra receivers of every line (tests capture errors this way). Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Lines below this level are not written to stderr (they still reach the sinks and counts).
    static void SetConsoleLevel(LogLevel level);
};

}  // namespace engine
