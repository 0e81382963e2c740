/*
 * Runs the life cycle of scene objects: creation, component attachment and switching activity. A
 * new object is linked into the tree first, then receives its transform through the same path as
 * any other component. Activity is cached per object and pushed down from parent to child, while
 * awoken_ and enabledCalled_ on each component keep hooks from running twice, even when a hook
 * changes activity itself.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

GameObject::~GameObject() = default;

GameObject* GameObject::CreateWith(std::string name, std::shared_ptr<Transform> transform, Transform* parent) {
    std::shared_ptr<GameObject> go(new GameObject());
    go->name_ = std::move(name);
    go->transform_ = transform.get();
    GameObject* raw = go.get();
    bool parentActive = true;
    if (parent) {
        parent->AttachChild(go, -1);
        parentActive = parent->gameObject()->activeInHierarchy();
    } else {
        World::Get().AddRoot(go);
    }
    // Must be settled before AttachComponent, which reads it: under an inactive parent, Awake and
    // OnEnable wait until the object becomes active.
    raw->activeInHierarchy_ = parentActive;
    raw->AttachComponent(std::move(transform));
    return raw;
}

void GameObject::SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    Transform::HierarchyChanged();
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (int i = 0; i < transform_->childCount(); ++i) transform_->GetChild(i)->gameObject()->SetLayerRecursively(layer);
}

bool GameObject::persistent() const { return World::Get().IsPersistent(this); }

Component* GameObject::AttachComponent(std::shared_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    if (transform_) transform_->MarkLayoutDirty(true);
    Transform::HierarchyChanged();
    World::Get().Register(c);
    if (activeInHierarchy_) {
        c->awoken_ = true;
        c->Awake();
        // Awake may have disabled or destroyed the component, or toggled the object so that
        // OnEnable already ran, so the flags are read afresh.
        if (c->enabled_ && !c->destroyed_ && activeInHierarchy_ && !c->enabledCalled_) {
            c->enabledCalled_ = true;
            c->OnEnable();
        }
    }
    return c;
}

void GameObject::DetachComponent(Component* component) {
    // Unregistering comes before the erase, which may free the component by dropping its last
    // reference.
    World::Get().Unregister(component);
    if (transform_) transform_->MarkLayoutDirty(true);
    Transform::HierarchyChanged();
    std::erase_if(components_, [component](const std::shared_ptr<Component>& c) { return c.get() == component; });
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    transform_->MarkLayoutDirty(true);
    Transform::HierarchyChanged();
    Transform* p = transform_->parent();
    UpdateActiveInHierarchy(p ? p->gameObject()->activeInHierarchy() : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    // An object with activeSelf_ true under an inactive parent gives false; if the cached value is
    // already false, neither it nor its subtree needs a visit.
    bool now = activeSelf_ && parentActive;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Copy: hooks may add components.
    auto comps = components_;
    for (auto& c : comps) {
        // When a hook flips the object, the nested call has already treated the components, so
        // this loop skips the rest.
        if (c->destroyed_ || activeInHierarchy_ != now) continue;
        if (now) {
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy_) {
                c->enabledCalled_ = true;
                c->OnEnable();
                if (!c->started_) World::Get().QueueStart(c.get());
            }
        } else {
            // Routines end with the object's activity.
            c->StopAllRoutines();
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
        }
    }
    if (activeInHierarchy_ != now) return;  // a hook flipped us again; that call handled the children
    auto children = transform_->children_;
    for (auto& child : children) child->UpdateActiveInHierarchy(activeInHierarchy_);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The mark goes on the topmost ancestor, even when a nested object is passed.
    World::Get().MarkPersistent(object->transform()->root()->gameObject());
}

}  // namespace engine
