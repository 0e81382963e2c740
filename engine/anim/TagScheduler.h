#pragma once
// Routines started under a tag, so that everything one feature started can be cancelled at once
// ("cancel every routine of the banner strip"). A routine runs on the given owner component (and
// also ends with it), or on a kept scheduler object when no owner is given.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class TagScheduler {
public:
    static RoutineHandle Run(Routine routine, const std::string& tag = {}, Component* owner = nullptr);
    // Stops every running routine of `tag`; returns how many were running.
    static int Kill(const std::string& tag);
    static int RunningCount(const std::string& tag);
    static bool IsRunning(const std::string& tag) { return RunningCount(tag) > 0; }

private:
    static std::map<std::string, std::vector<RoutineHandle>>& Table();
    static void Prune(std::vector<RoutineHandle>& list);
};

}  // namespace engine
