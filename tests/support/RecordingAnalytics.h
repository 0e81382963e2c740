/*
 * Stores analytics calls in public members for a test to read back; events and level marks go to
 * separate lists, so their order relative to each other is lost.
 */
#pragma once
// Test stand-in: keeps every event it was given.
#include <vector>

#include "engine/platform/services/Analytics.h"

namespace engine {

class RecordingAnalytics : public Analytics {
public:
    struct Record {
        std::string id;
        std::optional<std::string> value;
        // Compares both fields, so an event without a value differs from one whose value is an
        // empty string.
        bool operator==(const Record&) const = default;
    };
    struct LevelRecord {
        LevelMark mark;
        std::string id;
    };
    std::vector<Record> events;
    std::vector<LevelRecord> levels;
    int initCount = 0;

    void Init() override { ++initCount; }
    void Event(const std::string& id, const std::optional<std::string>& value) override {
        events.push_back({id, value});
    }
    void Level(LevelMark mark, const std::string& id) override { levels.push_back({mark, id}); }
};

}  // namespace engine
