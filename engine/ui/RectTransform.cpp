/*
 * Turns anchors, pivot, size delta and anchored position into a local rectangle and matrix.
 * Setters of shape store the value and call Reshaped(), which reports the change and marks the
 * layout dirty; most return early on an equal value, so repeating a setting costs no new layout.
 * rect() and LocalMatrix() are computed on demand from the parent's rectangle and kept until
 * epoch() moves on.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

void RectTransform::Reshaped() {
    Changed();
    MarkLayoutDirty(true);
}

void RectTransform::SetAnchorMin(glm::vec2 a) {
    if (a == anchorMin_) return;
    anchorMin_ = a;
    Reshaped();
}
void RectTransform::SetAnchorMax(glm::vec2 a) {
    if (a == anchorMax_) return;
    anchorMax_ = a;
    Reshaped();
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    Reshaped();
}
void RectTransform::SetPivot(glm::vec2 p) {
    if (p == pivot_) return;
    pivot_ = p;
    Reshaped();
}
// The depth in z is carried over, since the anchored position is only the x and y of the local
// position.
void RectTransform::SetAnchoredPosition(glm::vec2 p) { SetLocalPosition(glm::vec3(p, localPosition().z)); }
void RectTransform::SetSizeDelta(glm::vec2 s) {
    if (s == sizeDelta_) return;
    sizeDelta_ = s;
    Reshaped();
}

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
glm::vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (glm::vec2(1) - pivot_); }

void RectTransform::SetOffsetMin(glm::vec2 v) {
    glm::vec2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    if (offset != glm::vec2(0)) Reshaped();
    SetAnchoredPosition(anchoredPosition() + offset * (glm::vec2(1) - pivot_));
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    glm::vec2 offset = v - offsetMax();
    sizeDelta_ += offset;
    if (offset != glm::vec2(0)) Reshaped();
    SetAnchoredPosition(anchoredPosition() + offset * pivot_);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Rect pr = ParentRect();
    float parentSize = i == 0 ? pr.width : pr.height;
    // Stretched anchors already supply part of the size: in a parent 400 wide with anchors 0 and
    // 1, a width of 300 needs a delta of -100.
    const float delta = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    if (delta == sizeDelta_[i]) return;
    sizeDelta_[i] = delta;
    Reshaped();
}

Rect RectTransform::ParentRect() const {
    const Transform* p = parent();
    if (p && p->isRectTransform()) return static_cast<const RectTransform*>(p)->rect();
    return Rect{};
}

Rect RectTransform::rect() const {
    if (rectEpoch_ == epoch()) return rectCache_;
    Rect pr = ParentRect();
    glm::vec2 size = pr.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    // The pivot is the local origin: size 100 with pivot 0.5 runs from -50 to 50. Under a parent
    // that is no rectangle, the size is the size delta alone.
    rectCache_ = Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    rectEpoch_ = epoch();
    return rectCache_;
}

glm::vec2 RectTransform::AnchorReference() const {
    Rect pr = ParentRect();
    glm::vec2 aMin = pr.min() + anchorMin_ * pr.size();
    glm::vec2 aMax = pr.min() + anchorMax_ * pr.size();
    // For a parent spanning -200 to 200, anchors 0 and 0.5 lie at -200 and 0, and pivot 0.5 picks
    // -100.
    return aMin + (aMax - aMin) * pivot_;
}

glm::mat4 RectTransform::LocalMatrix() const {
    if (localEpoch_ == epoch()) return localCache_;
    glm::vec3 p = localPosition() + glm::vec3(AnchorReference(), 0.0f);
    glm::mat4 m = glm::translate(glm::mat4(1.0f), p);
    m *= glm::mat4_cast(localRotation());
    // Scale applies first, then rotation, then translation, so both turn and scale act about the
    // pivot.
    localCache_ = glm::scale(m, localScale());
    localEpoch_ = epoch();
    return localCache_;
}

void RectTransform::GetWorldCorners(glm::vec3 out[4]) const {
    Rect r = rect();
    glm::mat4 m = localToWorldMatrix();
    const glm::vec2 local[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    for (int i = 0; i < 4; ++i) out[i] = glm::vec3(m * glm::vec4(local[i], 0.0f, 1.0f));
}

glm::vec2 RectTransform::WorldToLocal(glm::vec2 world) const {
    return glm::vec2(worldToLocalMatrix() * glm::vec4(world, 0.0f, 1.0f));
}

bool RectTransform::ContainsWorldPoint(glm::vec2 world) const {
    // The determinant is tested before WorldToLocal() because a flattened matrix has no usable
    // inverse.
    glm::mat4 m = localToWorldMatrix();
    // A rectangle scaled to nothing (hidden by an animation) covers no point.
    if (std::abs(m[0][0] * m[1][1] - m[0][1] * m[1][0]) < 1e-12f) return false;
    return rect().Contains(WorldToLocal(world));
}

}  // namespace engine
