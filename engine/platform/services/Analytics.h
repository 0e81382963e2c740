#pragma once
// The usage-analytics service: named events with an optional text value, and level start, finish and
// fail marks. The desktop service keeps nothing unless an output file is set (--analytics-file), then
// it appends one JSON line per event: {"id":..., "value":... or null, "time": Unix seconds}.
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Analytics {
public:
    enum class LevelMark { Start, Finish, Fail };

    virtual ~Analytics() = default;
    virtual void Init() {}
    virtual void Event(const std::string& id, const std::optional<std::string>& value) = 0;
    virtual void Level(LevelMark mark, const std::string& id) = 0;

    // The service in use (the desktop one until something else is installed).
    static Analytics& Current();
    static void SetCurrent(std::unique_ptr<Analytics> service);

    // Where the desktop service writes its JSON lines; empty stops writing. The file is appended to.
    static void SetOutputFile(const std::string& path);
    static const std::string& outputFile();

    static const char* MarkName(LevelMark mark);
};

}  // namespace engine
