/*
 * Creation and attachment here only build the typed object and hand it to the untemplated
 * CreateWith and AttachComponent. The lookups match by dynamic_cast, so T may also be a base
 * class, and they pass over components whose destruction has been requested. The searches through
 * children and parents build on the single-object lookups.
 */
#pragma once
// Template bodies of GameObject; included at the end of Transform.h once both classes are complete.
#include "engine/core/GameObject.h"

namespace engine {

template <class TTransform>
GameObject* GameObject::Create(std::string name, Transform* parent) {
    static_assert(std::is_base_of_v<Transform, TTransform>);
    return CreateWith(std::move(name), std::make_shared<TTransform>(), parent);
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    // Taken before the move empties c; on an active object, Awake has already run when this
    // pointer is returned.
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // An inactive object ends the search for its whole subtree, not just for itself.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (int i = 0; i < transform_->childCount(); ++i)
        if (auto* t = transform_->GetChild(i)->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    // Depth-first order: everything under the first child comes before the second child's own
    // components.
    for (int i = 0; i < transform_->childCount(); ++i)
        for (auto* t : transform_->GetChild(i)->gameObject()->GetComponentsInChildren<T>(includeInactive))
            out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    // Starts at this object itself and ignores activity all the way up.
    for (Transform* t = transform_; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace engine
