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
    // A line that a frame or a repeated check would write again and again, said once per change:
    // written when `state` (what the line says) differs from the state last given under `topic`,
    // or is the first. A state given with an empty line is remembered without writing anything
    // (a check that only logs its bad outcome says so again after it has been good).
    static void WriteOnChange(LogLevel level, std::string_view topic, std::string_view state, std::string_view line);
    // The line is its own state.
    static void InfoOnChange(std::string_view topic, std::string_view line) {
        WriteOnChange(LogLevel::Info, topic, line, line);
    }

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
// huge input line cannot become a huge log line. Control characters and bytes that are not UTF-8
// are written as escapes (\n, \t, \x00), so that a served file can neither break a log line
// nor forge one of its own.
std::string LogExcerpt(std::string_view text, size_t max = 120);
// The same between double quotes (a quote or backslash inside escaped too): text from a server,
// a file or a player, as it is shown in the log.
std::string LogQuote(std::string_view text, size_t max = 300);

// Text forms the logs use for values: booleans as True/False.
inline const char* BoolText(bool v) { return v ? "True" : "False"; }

}  // namespace engine
