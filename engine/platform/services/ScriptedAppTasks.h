#pragma once
// Test stand-in: a list the test sets, and a count of move-to-back requests.
#include "engine/platform/services/AppTasks.h"

namespace engine {

class ScriptedAppTasks : public AppTasks {
public:
    std::vector<std::string> installed;
    int moveToBackCount = 0;

    std::vector<std::string> InstalledApplications() override { return installed; }
    void MoveTaskToBack() override { ++moveToBackCount; }
};

}  // namespace engine
