#pragma once
// A named object in a scene: a transform, a list of components, an active flag and a render layer.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Transform;
class Scene;

class GameObject : public Object {
public:
    ~GameObject() override;

    // Creates an object under `parent`, or at the root of the active scene. TTransform is
    // Transform for world objects, RectTransform for interface objects.
    template <class TTransform = Transform>
    static GameObject* Create(std::string name, Transform* parent = nullptr);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform* transform() const { return transform_; }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    // The layer for this object and everything under it.
    void SetLayerRecursively(int layer);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    // Whether the object has been moved out of the scene that gets replaced on a scene change.
    bool persistent() const;

    // Internal: the object takes ownership of a component and runs its creation hooks.
    Component* AttachComponent(std::shared_ptr<Component> component);
    void DetachComponent(Component* component);  // at destroy time

private:
    friend class Transform;
    friend class World;
    GameObject() = default;
    void UpdateActiveInHierarchy(bool parentActive);
    static GameObject* CreateWith(std::string name, std::shared_ptr<Transform> transform, Transform* parent);

    std::string name_;
    std::string tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    Transform* transform_ = nullptr;
    std::vector<std::shared_ptr<Component>> components_;
};

// Keeps an object (a root object) alive across scene changes.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine

#include "engine/core/Transform.h"
