/*
 * Turns events and level marks into single-line JSON objects that WriteLine appends to the output
 * file, opening it when the first line is due.
 */
#include "engine/platform/services/DesktopAnalytics.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {
double UnixSeconds() {
    using namespace std::chrono;
    // Whole milliseconds over 1000.0 keep the fraction: 1500 ms gives 1.5.
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() / 1000.0;
}
}  // namespace

void DesktopAnalytics::Event(const std::string& id, const std::optional<std::string>& value) {
    // The ordered type writes keys in the order they are added here.
    nlohmann::ordered_json j;
    j["id"] = id;
    j["value"] = value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
    j["time"] = UnixSeconds();
    WriteLine(j.dump());
}

void DesktopAnalytics::Level(LevelMark mark, const std::string& id) {
    nlohmann::ordered_json j;
    j["level"] = MarkName(mark);
    j["id"] = id;
    j["time"] = UnixSeconds();
    WriteLine(j.dump());
}

void DesktopAnalytics::WriteLine(const std::string& line) {
    const std::string& path = outputFile();
    if (path.empty()) return;
    // The path is compared per line, so a new output file takes effect at the next event.
    if (path != openPath_) {
        out_.close();
        out_.clear();
        out_.open(path, std::ios::app);
        // Remembered even when opening fails, so a bad path warns once and is not retried for each
        // event.
        openPath_ = path;
        if (!out_) Log::Warning("analytics: cannot write " + path);
    }
    if (!out_) return;
    // Flushed per line: the file is read by scripts while the game runs, and must survive a kill.
    out_ << line << '\n' << std::flush;
}

}  // namespace engine
