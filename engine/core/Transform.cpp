/*
 * Keeps objects in a parent-child tree and derives their world placement from local values. World
 * matrices are cached against one process-wide epoch, so a change to any transform makes the
 * cached ones stale and the next read rebuilds them up the parent chain. SetParent moves the
 * owning pointer between a parent's child list and the World's root lists. Changes of place or
 * tree also leave layout marks on the way up to the root.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

#include "engine/core/World.h"

namespace engine {

glm::vec3 Transform::localEulerAngles() const { return glm::degrees(glm::eulerAngles(localRotation_)); }

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    // z first, then x, then y.
    glm::quat q = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                  glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    SetLocalRotation(q);
}

// A point is scaled first, then rotated, then moved: with scale 2, no rotation and position
// (5,0,0), the point (1,0,0) lands at (7,0,0).
glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::localToWorldMatrix() const {
    // Kept while no transform has changed; a parent's matrix serves all of its children.
    if (worldEpoch_ == epoch_) return worldCache_;
    // The epoch starts at 1 and worldEpoch_ at 0, so a new transform does not take its initial
    // identity matrix for a computed one.
    worldCache_ = parent_ ? parent_->localToWorldMatrix() * LocalMatrix() : LocalMatrix();
    worldEpoch_ = epoch_;
    return worldCache_;
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix() * glm::vec4(0, 0, 0, 1)); }

void Transform::SetPosition(const glm::vec3& world) {
    if (!parent_) {
        SetLocalPosition(world);
        return;
    }
    // Undo the parent's transform and the part of our own local matrix that is not the position
    // (interface rectangles add their anchor offset there).
    glm::vec3 inParent = glm::vec3(glm::inverse(parent_->localToWorldMatrix()) * glm::vec4(world, 1));
    // With local position 2 and an added offset of 3, current is 5; a target of 9 in the parent's
    // space then gives 2 + (9 - 5) = 6, and 6 + 3 lands on 9.
    glm::vec3 current = glm::vec3(LocalMatrix() * glm::vec4(0, 0, 0, 1));
    SetLocalPosition(localPosition_ + (inParent - current));
}

glm::quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(const glm::quat& world) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

// Scales are multiplied per axis without regard to rotation, so under a rotated, unevenly scaled
// parent the result is only an approximation.
glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) throw std::out_of_range("Transform child index out of bounds");
    return children_[index]->transform();
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& c = parent_->children_;
    for (size_t i = 0; i < c.size(); ++i)
        if (c[i].get() == gameObject()) return static_cast<int>(i);
    return 0;
}

// The index is the place the object ends up at, since it is taken out before being inserted:
// moving A to 2 in A B C D leaves B C D, then B C A D.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& c = parent_->children_;
    int cur = GetSiblingIndex();
    if (std::clamp(index, 0, static_cast<int>(c.size()) - 1) == cur) return;
    auto keep = c[cur];
    c.erase(c.begin() + cur);
    index = std::clamp(index, 0, static_cast<int>(c.size()));
    c.insert(c.begin() + index, keep);
    parent_->MarkLayoutDirty(false);
    HierarchyChanged();
}

void Transform::MarkLayoutDirty(bool wholeBranch) {
    if (wholeBranch) layoutBranch_ = true;
    layoutPending_ = true;
    // The walk stops at the first ancestor already pending and relies on everything above it being
    // marked too. The node itself is marked without that check, so a pending branch hung under a
    // new parent still marks its new ancestors.
    for (Transform* t = parent_; t && !t->layoutPending_; t = t->parent_) t->layoutPending_ = true;
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

// An empty path returns this transform. Only the first child with a matching name is followed,
// without going back: if two children are called "Content", "Content/Item" is looked up in the
// first one alone.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& child : cur->children_)
            if (child->name() == part) {
                next = child->transform();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

// A transform counts as a child of itself, which SetParent uses to refuse parenting an object to
// itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// The child's parent_ is left as it was; SetParent clears it. With a null out the list's reference
// is simply dropped, so a caller that still needs the object must hold its own.
void Transform::DetachChild(GameObject* child, std::shared_ptr<GameObject>* out) {
    for (auto it = children_.begin(); it != children_.end(); ++it)
        if (it->get() == child) {
            if (out) *out = std::move(*it);
            children_.erase(it);
            ++epoch_;
            MarkLayoutDirty(false);
            HierarchyChanged();
            return;
        }
}

void Transform::AttachChild(std::shared_ptr<GameObject> child, int index) {
    // Taken now because the move below empties the shared pointer.
    Transform* added = child->transform();
    added->parent_ = this;
    if (index < 0 || index >= static_cast<int>(children_.size()))
        children_.push_back(std::move(child));
    else
        children_.insert(children_.begin() + index, std::move(child));
    ++epoch_;
    // The new branch lays itself out whole.
    added->MarkLayoutDirty(true);
    HierarchyChanged();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) throw std::logic_error("cannot parent a transform under itself");
    glm::vec3 worldPos{}, worldScale{};
    glm::quat worldRot{};
    // World values have to be read while the old parent chain is still in place.
    if (worldPositionStays) {
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
    }
    // Holds the object alive while it is in neither a child list nor a root list.
    std::shared_ptr<GameObject> self;
    if (parent_)
        parent_->DetachChild(gameObject(), &self);
    else
        self = World::Get().TakeRoot(gameObject());
    parent_ = nullptr;
    if (newParent)
        newParent->AttachChild(self, -1);
    else
        World::Get().AddRoot(self);
    if (worldPositionStays) {
        // An axis on which the parent is scaled to nearly zero is treated as 1, which avoids
        // dividing by it.
        glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1);
        for (int i = 0; i < 3; ++i)
            if (std::abs(parentScale[i]) < 1e-6f) parentScale[i] = 1;
        SetRotation(worldRot);
        SetLocalScale(worldScale / parentScale);
        SetPosition(worldPos);
    }
    Changed();
    // Active state depends on the ancestors, so it is worked out again for the new place; a root
    // has no parent to switch it off.
    gameObject()->UpdateActiveInHierarchy(newParent ? newParent->gameObject()->activeInHierarchy() : true);
}

}  // namespace engine
