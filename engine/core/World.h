#pragma once
// The live objects of the running game: the loaded scene's root objects, the objects kept
// across scene changes, every component (for the per-frame hooks), the routine scheduler and
// the queue of objects to destroy at the end of the frame.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class RoutineScheduler;

class World {
public:
    static World& Get();

    // Root objects of the current scene and of the kept set, in creation order.
    std::vector<GameObject*> RootObjects() const;

    // First live, active-and-enabled component of type T in the loaded scenes.
    template <class T>
    T* FindObjectOfType() const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    GameObject* Find(std::string_view name) const;  // an active object by name

    RoutineScheduler& routines() { return *scheduler_; }

    // Frame phases, called by the frame loop in this order.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void ProcessDestroys();
    void BroadcastPause(bool paused);
    void BroadcastQuit();

    // Destroys every object that is not kept across scene changes (the scene is being replaced).
    void UnloadSceneObjects();
    // Destroys everything, kept objects too (shutdown, or between tests).
    void Clear();

    // Internal bookkeeping.
    void AddRoot(std::shared_ptr<GameObject> object);
    std::shared_ptr<GameObject> TakeRoot(GameObject* object);
    void MarkPersistent(GameObject* object);
    bool IsPersistent(const GameObject* object) const;
    void Register(Component* component);
    void QueueStart(Component* component);
    void Unregister(Component* component);
    void QueueDestroy(Object* object);
    void DestroyNow(Object* object);

    // The per-frame passes. Each keeps, in registration order, the components whose class may
    // have the routine; a class found to keep the empty one leaves the pass for good.
    enum Pass { kFixedUpdate, kUpdate, kLateUpdate, kPassCount };
    void NoRoutine(Component* component, Pass pass);
    size_t PassSize(Pass pass) const { return passes_[pass].items.size() - passes_[pass].holes; }

private:
    struct PassList {
        std::vector<Component*> items;  // null where a component has gone
        size_t holes = 0;
    };
    World();
    void RunPass(Pass pass, void (Component::*routine)());
    void DropFromPass(Component* component, Pass pass);
    void DestroyGameObject(GameObject* go);
    void DestroyComponent(Component* c);
    void TearDownComponents(GameObject* go);
    void Compact();
    std::vector<Component*> components_;  // null where a component has gone
    std::vector<std::weak_ptr<Object>> pendingStart_;
    size_t holes_ = 0;
    std::array<PassList, kPassCount> passes_;
    // Per class (by its type record): bit p set when the class has no routine for pass p.
    std::unordered_map<const std::type_info*, unsigned> idleRoutines_;
    std::vector<std::shared_ptr<GameObject>> roots_;
    std::vector<std::shared_ptr<GameObject>> persistentRoots_;
    std::vector<std::weak_ptr<Object>> destroyQueue_;
    std::unique_ptr<RoutineScheduler> scheduler_;
    int iterating_ = 0;
};

template <class T>
T* World::FindObjectOfType() const {
    for (auto* c : components_)
        if (c && !c->IsDestroyRequested())
            if (auto* t = dynamic_cast<T*>(c); t && c->isActiveAndEnabled()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (auto* c : components_)
        if (c && !c->IsDestroyRequested())
            if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || c->isActiveAndEnabled())) out.push_back(t);
    return out;
}

}  // namespace engine
