#pragma once
// Keeps the routines that are waiting and resumes them at the frame phase they wait for.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Object;

struct RoutineState : std::enable_shared_from_this<RoutineState> {
    Routine::Handle handle;
    std::weak_ptr<Object> owner;  // the component that started it
    bool done = false;
    bool running = false;
    bool stopRequested = false;
    std::vector<std::shared_ptr<RoutineState>> waiters;  // resumed when this one ends
    std::shared_ptr<RoutineState> child;                // a nested routine, stopped with this one
    double wakeTime = 0;
};

class RoutineScheduler {
public:
    enum Kind { kNextFrame = 0, kEndOfFrame = 1, kFixed = 2, kSeconds = 3 };

    // Takes the routine over and runs it until its first wait; `ownerLabel` names what it works
    // on unless the routine has a label of its own.
    std::shared_ptr<RoutineState> Start(const std::shared_ptr<Object>& owner, Routine routine,
                                        const std::string& ownerLabel = {});
    void Stop(const std::shared_ptr<RoutineState>& state);
    void Wait(RoutineState* state, int kind, float seconds);

    void RunNextFrame();  // next-frame waits, and timed waits that are due
    void RunEndOfFrame();
    void RunFixed();
    void Clear();

    // Internal, for the awaiters.
    std::shared_ptr<RoutineState> Create(std::weak_ptr<Object> owner, Routine::Handle handle);
    void Resume(const std::shared_ptr<RoutineState>& state);

private:
    void Finish(const std::shared_ptr<RoutineState>& state);
    void RunList(std::vector<std::shared_ptr<RoutineState>>& list);

    std::vector<std::shared_ptr<RoutineState>> nextFrame_, endOfFrame_, fixed_, timed_;
};

}  // namespace engine
