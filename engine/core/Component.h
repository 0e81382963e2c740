#pragma once
// A piece of behaviour attached to a game object. Override the lifecycle hooks you need:
// Awake (created, or first activated), OnEnable, Start (before the first Update), Update,
// FixedUpdate (every 0.02 s step), LateUpdate, OnDisable, OnDestroy, OnApplicationPause,
// OnApplicationQuit.
//
// The per-frame routines (Update, FixedUpdate, LateUpdate) cost nothing for a class that does not
// override them: the empty routine here tells the world that the class has none, and the world
// stops visiting it (and every later component of that class) in that pass. The routines are
// private so that an override never calls the empty one by name.
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Starts a routine owned by this component; it runs at once until its first wait.
    RoutineHandle StartRoutine(Routine routine);
    // What the routines this component starts from now on work on ("picture garden"); a failing
    // routine's log line names it. A routine's own label goes first.
    void SetRoutineLabel(std::string label) { routineLabel_ = std::move(label); }
    const std::string& routineLabel() const { return routineLabel_; }
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Convenience for components of the same object.
    template <class T>
    T* GetComponent() const;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();

    friend class GameObject;
    friend class World;
    friend struct RoutineState;
    friend class RoutineScheduler;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;
    int registryIndex_ = -1;  // place in the world's component list
    int passIndex_[3] = {-1, -1, -1};  // place in the world's list of each per-frame pass
    std::vector<std::weak_ptr<RoutineState>> routines_;
    std::string routineLabel_;
};

// The component as a T when its class derives from T, else null: what dynamic_cast answers, found
// once per class and remembered, for the walks that look at every component of a tree (drawing
// lists). Main thread only.
template <class T>
T* ComponentCast(Component* c) {
    static_assert(std::is_base_of_v<Component, T>);
    if (!c) return nullptr;
    static std::unordered_map<const std::type_info*, bool> known;
    static const std::type_info* lastType = nullptr;
    static bool lastIs = false;
    const std::type_info* type = &typeid(*c);
    if (type != lastType) {
        auto it = known.find(type);
        if (it == known.end()) it = known.emplace(type, dynamic_cast<T*>(c) != nullptr).first;
        lastType = type;
        lastIs = it->second;
    }
    return lastIs ? static_cast<T*>(c) : nullptr;
}

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
}  // namespace engine
