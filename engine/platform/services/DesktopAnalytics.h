#pragma once
// Analytics on the desktop: events go to the JSON-lines file named by Analytics::SetOutputFile, if any.
#include <fstream>

#include "engine/platform/services/Analytics.h"

namespace engine {

class DesktopAnalytics : public Analytics {
public:
    void Event(const std::string& id, const std::optional<std::string>& value) override;
    void Level(LevelMark mark, const std::string& id) override;

private:
    void WriteLine(const std::string& line);
    std::ofstream out_;
    std::string openPath_;
};

}  // namespace engine
