#pragma once
// Finding and calling pointer handlers on objects.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine::ExecuteEvents {

// Whether `go` has an active, enabled component implementing I.
template <class I>
bool CanHandle(const GameObject* go) {
    if (!go || !go->activeInHierarchy() || go->IsDestroyRequested()) return false;
    for (auto& c : go->components())
        if (dynamic_cast<I*>(c.get()) && c->enabled() && !c->IsDestroyRequested()) return true;
    return false;
}

// The first object from `go` upwards that can handle I, or null.
template <class I>
GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (CanHandle<I>(t->gameObject())) return t->gameObject();
    return nullptr;
}

// Calls `fn(handler)` on every active, enabled component of `go` implementing I; true when any did.
template <class I, class F>
bool Execute(GameObject* go, F&& fn) {
    if (!CanHandle<I>(go)) return false;
    auto components = go->components();  // a handler may add components
    bool any = false;
    for (auto& c : components) {
        auto* h = dynamic_cast<I*>(c.get());
        if (h && c->enabled() && !c->IsDestroyRequested()) {
            fn(*h);
            any = true;
        }
    }
    return any;
}

// Sends to the first handler up the hierarchy; returns the object that handled it, or null.
template <class I, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& fn) {
    GameObject* target = GetEventHandler<I>(go);
    if (target) Execute<I>(target, fn);
    return target;
}

}  // namespace engine::ExecuteEvents
