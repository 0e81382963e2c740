#pragma once
// The transform of an interface element: a rectangle placed inside its parent's rectangle by
// anchors (fractions of the parent's size), a pivot (fraction of its own size), an anchored
// position (pivot offset from the anchor reference point) and a size delta (size beyond the
// distance between the anchors).
//
// For a rectangle, localPosition().x/y IS the anchored position and z is its depth; the offset of
// the anchor reference point inside the parent is added in LocalMatrix(). So world placement
// follows the parent's size whenever that changes, and SetPosition (world) still works through
// the base class.
#include <glm/glm.hpp>

#include "engine/core/Transform.h"

namespace engine {

// A rectangle in a transform's local space: x, y is the bottom-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

class RectTransform : public Transform {
public:
    RectTransform() { isRect_ = true; }
    enum class Axis { Horizontal = 0, Vertical = 1 };

    const glm::vec2& anchorMin() const { return anchorMin_; }
    void SetAnchorMin(glm::vec2 a);
    const glm::vec2& anchorMax() const { return anchorMax_; }
    void SetAnchorMax(glm::vec2 a);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    const glm::vec2& pivot() const { return pivot_; }
    void SetPivot(glm::vec2 p);
    glm::vec2 anchoredPosition() const { return glm::vec2(localPosition()); }
    void SetAnchoredPosition(glm::vec2 p);
    const glm::vec2& sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(glm::vec2 s);
    // Edges relative to the anchors: lower-left and upper-right corner offsets.
    glm::vec2 offsetMin() const;
    glm::vec2 offsetMax() const;
    void SetOffsetMin(glm::vec2 v);
    void SetOffsetMax(glm::vec2 v);
    // Sets the width or height, whatever the anchors (the size delta takes the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in local space, relative to the pivot.
    Rect rect() const;
    // World corners: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(glm::vec3 out[4]) const;
    // The point of the parent's local space where the pivot sits when the anchored position is 0.
    glm::vec2 AnchorReference() const;
    // Converts a world point (screen pixels for an overlay canvas) to this rectangle's local space.
    glm::vec2 WorldToLocal(glm::vec2 world) const;
    bool ContainsWorldPoint(glm::vec2 world) const;

    glm::mat4 LocalMatrix() const override;

private:
    // A change of size, anchors or pivot: the branch lays itself out again.
    void Reshaped();
    // The parent's rectangle, or an empty one at the origin when the parent is not a rectangle.
    Rect ParentRect() const;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f};
    // rect() and LocalMatrix() as last computed, valid while Transform::epoch() stands still.
    mutable Rect rectCache_;
    mutable glm::mat4 localCache_{1.0f};
    mutable uint64_t rectEpoch_ = 0;
    mutable uint64_t localEpoch_ = 0;
};

}  // namespace engine
