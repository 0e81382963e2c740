#pragma once
// Test stand-in: the desktop stand-in's list of installed applications, set by the test through
// SetInstalled, and a count of move-to-back requests in place of the window.
#include "engine/platform/services/DesktopAppTasks.h"

namespace engine {

class ScriptedAppTasks : public DesktopAppTasks {
public:
    int moveToBackCount = 0;

    void MoveTaskToBack() override { ++moveToBackCount; }
};

}  // namespace engine
