#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool console = true;
};
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    auto& s = State();
    std::vector<Sink> sinks;
    bool console;
    {
        std::lock_guard lock(s.mutex);
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
        console = s.console;
    }
    std::string text(line);
    if (console) {
        const char* tag = level == LogLevel::Info ? "I" : level == LogLevel::Warning ? "W" : "E";
        std::fprintf(stderr, "%s %s\n", tag, text.c_str());
    }
    for (auto& sink : sinks) sink(level, text);
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

void Log::SetConsoleEnabled(bool enabled) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.console = enabled;
}

std::string LogExcerpt(std::string_view text, size_t max) {
    if (text.size() <= max) return std::string(text);
    return std::string(text.substr(0, max)) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace engine
