/*
 * Runs the life of objects and components: registration, starts, per-frame passes and destruction.
 * Register lists a component, adds it to the passes its class is not known to leave idle and
 * queues its start. Destroying an object runs the hooks of its whole branch first, then takes it
 * out of its parent or root list. A component that goes leaves a null slot instead of shifting the
 * vectors, so a running pass keeps its place while hooks destroy things; Compact closes the gaps
 * when nothing is iterating.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

World& World::Get() {
    static World world;
    return world;
}

World::World() : scheduler_(std::make_unique<RoutineScheduler>()) {}

// Scene roots come before kept ones, so Find prefers a scene object over a kept one of the same
// name.
std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> out;
    for (auto& r : roots_) out.push_back(r.get());
    for (auto& r : persistentRoots_) out.push_back(r.get());
    return out;
}

// Searches depth first, an object before its children. An inactive object hides its whole branch
// from the search.
static GameObject* FindByName(GameObject* go, std::string_view name) {
    if (!go->activeInHierarchy()) return nullptr;
    if (go->name() == name) return go;
    Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (auto* f = FindByName(t->GetChild(i)->gameObject(), name)) return f;
    return nullptr;
}

GameObject* World::Find(std::string_view name) const {
    for (auto* root : RootObjects())
        if (auto* f = FindByName(root, name)) return f;
    return nullptr;
}

void World::AddRoot(std::shared_ptr<GameObject> object) {
    roots_.push_back(std::move(object));
    Transform::HierarchyChanged();
}

// Ownership passes to the caller, so discarding the result drops the list's reference. Returns
// null when the object is not a root.
std::shared_ptr<GameObject> World::TakeRoot(GameObject* object) {
    for (auto* list : {&roots_, &persistentRoots_})
        for (auto it = list->begin(); it != list->end(); ++it)
            if (it->get() == object) {
                auto keep = std::move(*it);
                list->erase(it);
                Transform::HierarchyChanged();
                return keep;
            }
    return nullptr;
}

// Only a scene root is moved; for a child object, or one already kept, nothing happens.
void World::MarkPersistent(GameObject* object) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it)
        if (it->get() == object) {
            persistentRoots_.push_back(std::move(*it));
            roots_.erase(it);
            Transform::HierarchyChanged();
            return;
        }
}

bool World::IsPersistent(const GameObject* object) const {
    const Transform* t = object->transform();
    while (t->parent()) t = t->parent();
    for (auto& r : persistentRoots_)
        if (r.get() == t->gameObject()) return true;
    return false;
}

// Registering a listed component again adds no second entry but does queue its start again.
void World::Register(Component* component) {
    if (component->registryIndex_ < 0) {
        component->registryIndex_ = static_cast<int>(components_.size());
        components_.push_back(component);
        // The key is the dynamic type, so this has to run after construction: inside a base class
        // constructor typeid would name the base.
        auto idle = idleRoutines_.find(&typeid(*component));
        const unsigned skip = idle == idleRoutines_.end() ? 0u : idle->second;
        for (int p = 0; p < kPassCount; ++p) {
            // A mask of 2 has only bit 1 set, so the component skips kUpdate and joins the other
            // two passes.
            if (skip & (1u << p)) continue;
            auto& list = passes_[p];
            component->passIndex_[p] = static_cast<int>(list.items.size());
            list.items.push_back(component);
        }
    }
    QueueStart(component);
}

void World::DropFromPass(Component* component, Pass pass) {
    auto& list = passes_[pass];
    int i = component->passIndex_[pass];
    // The slot is checked against the component, and the index is reset below, so a repeated call
    // does not count a second hole.
    if (i >= 0 && i < static_cast<int>(list.items.size()) && list.items[i] == component) {
        list.items[i] = nullptr;
        ++list.holes;
    }
    component->passIndex_[pass] = -1;
}

// The class bit affects later Register calls only. Instances already in the list leave one at a
// time, when this is called for each of them.
void World::NoRoutine(Component* component, Pass pass) {
    idleRoutines_[&typeid(*component)] |= 1u << pass;
    DropFromPass(component, pass);
}

// The queue holds weak references, so a component that dies before its start simply drops out.
void World::QueueStart(Component* component) { pendingStart_.push_back(component->weak_from_this()); }

void World::Unregister(Component* component) {
    int i = component->registryIndex_;
    if (i >= 0 && i < static_cast<int>(components_.size()) && components_[i] == component) {
        components_[i] = nullptr;
        ++holes_;
    }
    // RunStarts also reads a negative index as a sign that the component is gone.
    component->registryIndex_ = -1;
    for (int p = 0; p < kPassCount; ++p) DropFromPass(component, static_cast<Pass>(p));
}

void World::Compact() {
    // Closing gaps moves entries, which would make a running loop skip some of them.
    if (iterating_ > 0) return;
    // Compacting waits for at least 64 holes that fill half the list: 100 slots with 64 holes are
    // compacted, while 200 slots wait for 100 holes. The order of the survivors is kept, and their
    // stored indices are rewritten to match.
    if (holes_ >= 64 && holes_ * 2 >= components_.size()) {
        std::erase(components_, nullptr);
        for (size_t i = 0; i < components_.size(); ++i) components_[i]->registryIndex_ = static_cast<int>(i);
        holes_ = 0;
    }
    for (int p = 0; p < kPassCount; ++p) {
        auto& list = passes_[p];
        if (list.holes < 64 || list.holes * 2 < list.items.size()) continue;
        std::erase(list.items, nullptr);
        for (size_t i = 0; i < list.items.size(); ++i) list.items[i]->passIndex_[p] = static_cast<int>(i);
        list.holes = 0;
    }
}

void World::RunPass(Pass pass, void (Component::*routine)()) {
    ++iterating_;
    auto& items = passes_[pass].items;
    size_t n = items.size();  // components added during the pass wait for the next frame
    // Access is by index because a routine may register components and make the vector reallocate.
    // The second bound covers a list that shrinks midway, as Clear can make it.
    for (size_t i = 0; i < n && i < items.size(); ++i) {
        Component* c = items[i];
        if (c && c->started_ && !c->IsDestroyRequested() && c->isActiveAndEnabled()) (c->*routine)();
    }
    --iterating_;
}

void World::RunStarts() {
    // Start may create components that start in the same pass.
    for (int round = 0; round < 8 && !pendingStart_.empty(); ++round) {
        // The queue is moved out first, so hooks can add to it during the loop. Whatever is left
        // after eight rounds stays queued for the next call.
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& w : batch) {
            auto o = w.lock();
            auto* c = static_cast<Component*>(o.get());
            // A component that is inactive now leaves the queue and starts only after another
            // QueueStart.
            if (!c || c->started_ || c->registryIndex_ < 0 || !c->isActiveAndEnabled()) continue;
            // Set before the call, so a component queued again from within its own Start is not
            // started twice.
            c->started_ = true;
            c->Start();
        }
    }
}

void World::RunFixedUpdate() {
    RunPass(kFixedUpdate, &Component::FixedUpdate);
}
void World::RunUpdate() {
    RunPass(kUpdate, &Component::Update);
}
void World::RunLateUpdate() {
    RunPass(kLateUpdate, &Component::LateUpdate);
}

void World::BroadcastPause(bool paused) {
    ++iterating_;
    // The size is read again on each turn, so components added by a hook get the call too, unlike
    // in RunPass.
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && !c->destroyed_) c->OnApplicationPause(paused);
    --iterating_;
}

void World::BroadcastQuit() {
    ++iterating_;
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && !c->destroyed_) c->OnApplicationQuit();
    --iterating_;
}

void World::QueueDestroy(Object* object) { destroyQueue_.push_back(object->weak_from_this()); }

void World::ProcessDestroys() {
    // Hooks may queue more objects, which go in the next round; after sixteen rounds the rest wait
    // for the next call.
    for (int round = 0; round < 16 && !destroyQueue_.empty(); ++round) {
        auto batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& w : batch)
            if (auto o = w.lock()) DestroyNow(o.get());
    }
    Compact();
}

void World::DestroyNow(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object))
        DestroyGameObject(go);
    else if (auto* c = dynamic_cast<Component*>(object))
        DestroyComponent(c);
}

void World::TearDownComponents(GameObject* go) {
    go->destroying_ = true;
    go->destroyRequested_ = true;
    // A copy, so hooks can change the object's component list and the components stay alive
    // through both loops.
    auto comps = go->components_;
    for (auto& c : comps) {
        if (c->destroyed_) continue;
        c->destroyRequested_ = true;
        c->StopAllRoutines();
        if (c->enabledCalled_) {
            // Cleared before the hook runs, so a destroy called from inside OnDisable does not
            // call it again.
            c->enabledCalled_ = false;
            c->OnDisable();
        }
    }
    // A separate loop, so every component of the object has had its OnDisable before the first
    // OnDestroy runs. Children follow after both loops, which means a parent's OnDestroy comes
    // before its children's OnDisable.
    for (auto& c : comps) {
        if (c->destroyed_) continue;
        c->destroyed_ = true;
        if (c->awoken_) c->OnDestroy();
        Unregister(c.get());
    }
    auto children = go->transform_->children_;
    for (auto& child : children)
        if (!child->destroying_) TearDownComponents(child.get());
}

void World::DestroyGameObject(GameObject* go) {
    if (go->destroying_) return;
    auto keep = go->shared_from_this();  // stays alive until we are done here
    // Tearing down before detaching lets the hooks still see the object at its place in the tree.
    TearDownComponents(go);
    Transform* parent = go->transform_->parent();
    if (parent)
        parent->DetachChild(go, nullptr);
    else
        TakeRoot(go);
}

void World::DestroyComponent(Component* c) {
    if (c->destroyed_) return;
    if (auto* t = dynamic_cast<Transform*>(c)) {
        Log::Error("Destroying the transform of '" + t->name() + "' is not allowed; destroy the object instead.");
        // With the request withdrawn, the passes and the FindObject calls stop skipping the
        // transform.
        c->destroyRequested_ = false;
        return;
    }
    auto keep = c->shared_from_this();
    c->StopAllRoutines();
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    c->destroyed_ = true;
    if (c->awoken_) c->OnDestroy();
    if (c->gameObject_) c->gameObject_->DetachComponent(c);
}

void World::UnloadSceneObjects() {
    // DestroyGameObject erases from roots_, so the loop needs its own copy.
    auto roots = roots_;
    for (auto& r : roots) DestroyGameObject(r.get());
    Compact();
}

void World::Clear() {
    UnloadSceneObjects();
    auto roots = persistentRoots_;
    for (auto& r : roots) DestroyGameObject(r.get());
    roots_.clear();
    persistentRoots_.clear();
    Transform::HierarchyChanged();
    // The queues are emptied after the destroys, so entries added by their hooks go as well.
    destroyQueue_.clear();
    pendingStart_.clear();
    scheduler_->Clear();
    std::erase(components_, nullptr);
    holes_ = 0;
    for (int p = 0; p < kPassCount; ++p) {
        std::erase(passes_[p].items, nullptr);
        for (size_t i = 0; i < passes_[p].items.size(); ++i) passes_[p].items[i]->passIndex_[p] = static_cast<int>(i);
        passes_[p].holes = 0;
    }
}

}  // namespace engine
