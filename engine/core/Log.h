#pragma once
// The debug log. Every line goes to standard error (from the console level up, markup
// stripped) and, as written, to any sinks that are attached (the log file, tests capturing lines).
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Console output can be silenced (benchmarks, tools with their own output).
    static void SetConsoleEnabled(bool enabled);
    // Lines below `level` stay off the console (sinks still hear every line).
    static void SetConsoleLevel(LogLevel level);
    // The line without its rich-text markup (<color=...>, </color>, <b>, <i>, <size=...>).
    static std::string PlainText(std::string_view line);
};

// Outside text quoted in a log line: at most `max` bytes of it, then "... (N bytes)", so that one
// huge input line cannot become a huge log line.
std::string LogExcerpt(std::string_view text, size_t max = 120);

// Text forms the logs use for values: booleans as True/False.
inline const char* BoolText(bool v) { return v ? "True" : "False"; }

}  // namespace engine
