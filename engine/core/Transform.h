#pragma once
// Position, rotation and scale of an object relative to its parent, and the list of its children
// in sibling order. The transform owns the child objects.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Transform : public Component {
public:
    Transform() = default;

    const glm::vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p) {
        if (p == localPosition_) return;
        localPosition_ = p;
        Moved();
    }
    const glm::quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q) {
        if (q == localRotation_) return;
        localRotation_ = q;
        Moved();
    }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s) {
        if (s == localScale_) return;
        localScale_ = s;
        Moved();
    }
    // Euler angles in degrees (applied z, then x, then y, like most engines do).
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 lossyScale() const;

    // Local-to-parent and local-to-world matrices. Subclasses that lay themselves out (interface
    // rectangles) extend the local matrix.
    virtual glm::mat4 LocalMatrix() const;
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;

    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // The child objects in sibling order (for walks over a whole tree).
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Finds a descendant by a path of names ("Content/Item").
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;
    Transform* root();

    // Bumped on every change of this transform's local values.
    uint64_t localVersion() const { return localVersion_; }

    // --- interface layout bookkeeping ---
    // A branch whose layout has to run again: `wholeBranch` when this rectangle's size or shape
    // changed (everything under it follows), otherwise only the layouts on the way down to it
    // (its parent's group may place it again). The marks lead from the root to every such branch.
    void MarkLayoutDirty(bool wholeBranch);
    bool layoutPending() const { return layoutPending_; }
    bool layoutBranchPending() const { return layoutBranch_; }
    // Takes the marks off this node (the layout pass that is about to run it).
    void ClearLayoutMarks() { layoutPending_ = layoutBranch_ = false; }

    // Bumped whenever a tree changes in a way that changes what is drawn and in which order:
    // children added, removed or reordered, objects shown or hidden, components enabled, added or
    // destroyed, layers changed. Drawing keeps its lists until this moves.
    static uint64_t hierarchyVersion() { return hierarchyVersion_; }
    static void HierarchyChanged() { ++hierarchyVersion_; }

    // Bumped on every change of any transform's local values or parent: values derived from the
    // trees (rectangles, local matrices) stay valid while it stands still.
    static uint64_t epoch() { return epoch_; }
    bool isRectTransform() const { return isRect_; }

protected:
    // Called when this transform's local values change.
    void Changed() {
        ++localVersion_;
        ++epoch_;
    }
    bool isRect_ = false;  // an interface rectangle (RectTransform)
    // A change of place (position, rotation, scale) only.
    void Moved() {
        Changed();
        MarkLayoutDirty(false);
    }

private:
    friend class GameObject;
    friend class World;
    void DetachChild(GameObject* child, std::shared_ptr<GameObject>* out);
    void AttachChild(std::shared_ptr<GameObject> child, int index);

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    uint64_t localVersion_ = 1;
    mutable glm::mat4 worldCache_{1.0f};
    mutable uint64_t worldEpoch_ = 0;
    bool layoutPending_ = true;
    bool layoutBranch_ = true;
    static inline uint64_t hierarchyVersion_ = 1;
    static inline uint64_t epoch_ = 1;
};

}  // namespace engine

#include "engine/core/GameObjectImpl.h"
