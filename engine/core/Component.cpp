/*
 * Carries a component through its enabling, its routines and its lookups on the owning object.
 * SetEnabled runs the lifecycle hooks itself but leaves Start to the world's queue. Routines run
 * in the world's scheduler; the component holds weak references to them, so that it can stop them
 * without keeping them alive.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

// Reached only when the class keeps the empty routine: the world drops the class from the pass.
void Component::Update() { World::Get().NoRoutine(this, World::kUpdate); }
void Component::FixedUpdate() { World::Get().NoRoutine(this, World::kFixedUpdate); }
void Component::LateUpdate() { World::Get().NoRoutine(this, World::kLateUpdate); }

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    // A static string, so the returned reference stays valid for a component without an object.
    static const std::string empty;
    return gameObject_ ? gameObject_->name() : empty;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !destroyed_;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Transform::HierarchyChanged();
    // On an inactive or destroyed object the flag changes but no hook runs here.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) return;
    if (enabled) {
        if (!awoken_) {
            // Raised before the call, so switching the component off and on inside Awake cannot
            // run Awake again.
            awoken_ = true;
            Awake();
        }
        if (!enabledCalled_) {
            enabledCalled_ = true;
            OnEnable();
        }
        if (!started_) World::Get().QueueStart(this);
    } else if (enabledCalled_) {
        // OnDisable runs only after an OnEnable, which keeps the two paired.
        enabledCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // enabled_ is not checked: a disabled component on an active object can still start routines.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) {
        Log::Warning("Routine couldn't be started because the game object '" + name() + "' is inactive!");
        return {};
    }
    auto state = World::Get().routines().Start(shared_from_this(), std::move(routine), routineLabel_);
    // The routine has already run to its first wait, so it may be over and need no tracking.
    if (!state->done) {
        // Forget routines that have ended so the list stays short.
        std::erase_if(routines_, [](const std::weak_ptr<RoutineState>& w) { return w.expired() || w.lock()->done; });
        routines_.push_back(state);
    }
    return RoutineHandle(state);
}

void Component::StopRoutine(RoutineHandle& handle) { handle.Stop(); }

void Component::StopAllRoutines() {
    // The list is moved out first, so the loop does not walk routines_ while stopping a routine
    // might change it.
    auto list = std::move(routines_);
    routines_.clear();
    for (auto& w : list)
        if (auto s = w.lock()) World::Get().routines().Stop(s);
}

}  // namespace engine
