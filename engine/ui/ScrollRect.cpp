/*
 * Moves a content rectangle inside a viewport by changing its anchored position. Drag and wheel
 * events set the position directly, and UpdateMovement() then runs once per frame to apply the
 * spring or the glide, measure the drag speed and report changes. Both rectangles are compared in
 * the viewport's local space through viewBounds_ and contentBounds_. These are snapshots, so
 * UpdateBounds() has to run after a move or a layout and before CalculateOffset() reads them.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Gives how far the content may show past its edge for a given overshoot. The result keeps the
// sign and approaches viewSize without reaching it: an overshoot of 100 in a view of 100 gives
// about 35. An empty view gives 0, which avoids dividing by zero.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (the elastic pull back into the view).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the elasticity is zero. dt must be above zero, because the
    // overshoot branch divides by it.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float out = target + (change + temp) * exp;
    // True when the step has passed the target. The value then lands exactly on it and the
    // velocity becomes zero, so the content does not swing back and forth.
    if ((originalTo - current > 0.0f) == (out > originalTo)) {
        out = originalTo;
        velocity = (out - originalTo) / dt;
    }
    return out;
}

}  // namespace

void ScrollRect::SetContent(RectTransform* c) {
    content_ = c;
    // Positions remembered from the old content mean nothing for the new one, so the next
    // UpdateMovement() records a fresh state without raising onValueChanged.
    hasPrev_ = false;
}

RectTransform* ScrollRect::viewport() const {
    if (auto* v = viewport_.Get()) return v;
    // Gives null when this object's own transform is not a rectangle, which the callers check for.
    return dynamic_cast<RectTransform*>(transform());
}

ScrollRect::Bounds ScrollRect::ContentBoundsInView() const {
    RectTransform* c = content_.Get();
    RectTransform* v = viewport();
    Bounds b;
    if (!c || !v) return b;
    glm::vec3 corners[4];
    c->GetWorldCorners(corners);
    glm::mat4 toView = v->worldToLocalMatrix();
    // Starting from inverted extremes lets the first corner set both ends. Taking all four corners
    // gives an upright box even if the content is rotated or scaled.
    b.min = glm::vec2(std::numeric_limits<float>::max());
    b.max = glm::vec2(std::numeric_limits<float>::lowest());
    for (auto& w : corners) {
        glm::vec2 p(toView * glm::vec4(w, 1.0f));
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

void ScrollRect::UpdateBounds() {
    RectTransform* v = viewport();
    if (!v) return;
    Rect r = v->rect();
    viewBounds_ = {r.min(), r.max()};
    contentBounds_ = ContentBoundsInView();
    RectTransform* c = content_.Get();
    if (!c) return;
    // Content smaller than the view is treated as filling it, placed by the content's pivot, so
    // a short list rests at its top (or its pivot side) instead of wandering.
    glm::vec2 size = contentBounds_.size(), center = contentBounds_.center();
    glm::vec2 excess = viewBounds_.size() - size;
    for (int a = 0; a < 2; ++a)
        if (excess[a] > 0) {
            // Keeps the content's pivot side in place while the box grows. In a view from -200 to
            // 200, content from 100 to 200 with pivot y 1 has an excess of 300, so its centre
            // moves from 150 to 0 and the box becomes -200 to 200, which needs no correction.
            center[a] -= excess[a] * (c->pivot()[a] - 0.5f);
            size[a] = viewBounds_.size()[a];
        }
    contentBounds_ = {center - size * 0.5f, center + size * 0.5f};
}

// Returns the extra move that closes a gap between content and view edge once the content has
// moved by delta, or zero if there is none. With a view from -50 to 50 and content from -50 to
// 150, a delta of 20 opens a gap on the left and gives -20. UpdateBounds() pads small content to
// the view size, so one axis does not have gaps at both ends. Differences up to 0.001 are ignored
// as rounding noise.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0);
    if (movementType_ == MovementType::Unrestricted) return offset;
    glm::vec2 min = contentBounds_.min, max = contentBounds_.max;
    if (horizontal_) {
        min.x += delta.x;
        max.x += delta.x;
        float maxOffset = viewBounds_.max.x - max.x;
        float minOffset = viewBounds_.min.x - min.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical_) {
        min.y += delta.y;
        max.y += delta.y;
        float maxOffset = viewBounds_.max.y - max.y;
        float minOffset = viewBounds_.min.y - min.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 p) {
    RectTransform* c = content_.Get();
    if (!c) return;
    glm::vec2 cur = c->anchoredPosition();
    // A locked axis keeps its current value, so callers may pass a full position without checking
    // the flags.
    if (!horizontal_) p.x = cur.x;
    if (!vertical_) p.y = cur.y;
    if (p != cur) {
        c->SetAnchoredPosition(p);
        UpdateBounds();
    }
}

bool ScrollRect::ScreenToView(glm::vec2 screen, glm::vec2& local) const {
    RectTransform* v = viewport();
    if (!v) return false;
    local = v->WorldToLocal(screen);
    return true;
}

// A press stops a running glide at once, even if it never becomes a drag.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = glm::vec2(0); }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!isActiveAndEnabled() || !content_) return;
    UpdateBounds();
    // dragging_ is set last, so OnDrag() does nothing unless both start points were recorded.
    if (!ScreenToView(data.position, pointerStartLocal_)) return;
    contentStartPosition_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || !isActiveAndEnabled() || !content_) return;
    glm::vec2 local;
    if (!ScreenToView(data.position, local)) return;
    UpdateBounds();
    // Measured from the start of the drag rather than from the last event, so the resistance
    // applied below does not build up and the content follows the finger again on the way back.
    glm::vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
    glm::vec2 offset = CalculateOffset(position - content_->anchoredPosition());
    // This puts the content exactly at its edge. Elastic movement then gives back a damped part: a
    // pull 100 past the left edge of a view 100 wide has offset -100 and ends about 35 past it.
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(position);
}

// velocity_ is left as it is, since UpdateMovement() uses it for the glide after release.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!isActiveAndEnabled() || !content_) return;
    UpdateBounds();
    glm::vec2 delta = data.scrollDelta;
    delta.y = -delta.y;  // wheel up shows what is above
    if (vertical_ && !horizontal_) {
        // With one free axis, the stronger wheel direction drives it, so an ordinary vertical
        // wheel also scrolls a horizontal list.
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal_ && !vertical_) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    glm::vec2 position = content_->anchoredPosition() + delta * scrollSensitivity_;
    // Elastic content may go past its edge here, and UpdateMovement() pulls it back on later
    // frames.
    if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - content_->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() { UpdateMovement(Time::unscaledDeltaTime()); }

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = glm::vec2(0);
}

void ScrollRect::UpdateMovement(float dt) {
    RectTransform* c = content_.Get();
    if (!c) return;
    // The content's size must be current before it is measured, or the edges would be those of the
    // old children.
    LayoutRebuilder::Rebuild(c);
    UpdateBounds();
    glm::vec2 offset = CalculateOffset(glm::vec2(0));
    if (dt > 0) {
        if (!dragging_ && (offset != glm::vec2(0) || velocity_ != glm::vec2(0))) {
            glm::vec2 position = c->anchoredPosition();
            for (int a = 0; a < 2; ++a) {
                if (movementType_ == MovementType::Elastic && offset[a] != 0) {
                    // The spring carries on from the present velocity, so a glide that runs past
                    // the edge turns back smoothly.
                    float speed = velocity_[a];
                    position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, elasticity_, dt);
                    if (std::abs(speed) < 1) speed = 0;
                    velocity_[a] = speed;
                } else if (inertia_) {
                    // Raising the rate to dt makes the slowdown independent of the frame rate: at
                    // 0.135, a speed of 1000 falls to 135 after one second. Below 1 it is set to
                    // zero so the movement ends.
                    velocity_[a] *= std::pow(decelerationRate_, dt);
                    if (std::abs(velocity_[a]) < 1) velocity_[a] = 0;
                    position[a] += velocity_[a] * dt;
                } else {
                    velocity_[a] = 0;
                }
            }
            if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
            SetContentAnchoredPosition(position);
        }
        if (dragging_ && inertia_) {
            // prevPosition_ still holds the position seen by the last pass, so this must run
            // before the block below overwrites it. Blending evens out jerky input: at 60 frames
            // per second each new sample counts for about a sixth.
            glm::vec2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
            velocity_ = glm::mix(velocity_, newVelocity, std::min(1.0f, dt * 10.0f));
        }
    }
    if (!hasPrev_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
        c->anchoredPosition() != prevPosition_) {
        bool first = !hasPrev_;
        // The state is stored before the callback runs, so a handler that moves the content causes
        // another event on the next pass.
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
        prevPosition_ = c->anchoredPosition();
        hasPrev_ = true;
        if (!first) onValueChanged.Invoke(normalizedPosition());
    }
}

float ScrollRect::NormalizedAxis(int axis) {
    UpdateBounds();
    float content = contentBounds_.size()[axis], view = viewBounds_.size()[axis];
    // With nothing hidden there is no range to divide by, so the answer is one end or the other.
    if (content <= view + 0.0001f) return viewBounds_.min[axis] > contentBounds_.min[axis] ? 1.0f : 0.0f;
    // Not limited to 0 .. 1: content pulled past an edge gives a value outside it.
    return (viewBounds_.min[axis] - contentBounds_.min[axis]) / (content - view);
}

float ScrollRect::horizontalNormalizedPosition() { return NormalizedAxis(0); }
float ScrollRect::verticalNormalizedPosition() { return NormalizedAxis(1); }
glm::vec2 ScrollRect::normalizedPosition() { return {NormalizedAxis(0), NormalizedAxis(1)}; }

void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
    SetNormalizedAxis(p.x, 0);
    SetNormalizedAxis(p.y, 1);
}

// The inverse of NormalizedAxis(). With a view from -50 to 50 and content from -50 to 150, a value
// of 1 has 100 hidden, wants the content's minimum at -150 and so moves it by -100. It writes the
// position directly, so it also works on an axis that is locked for dragging.
void ScrollRect::SetNormalizedAxis(float value, int axis) {
    RectTransform* c = content_.Get();
    if (!c) return;
    LayoutRebuilder::Rebuild(c);
    UpdateBounds();
    float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    float contentMin = viewBounds_.min[axis] - value * hidden;
    glm::vec2 pos = c->anchoredPosition();
    float target = pos[axis] + contentMin - contentBounds_.min[axis];
    if (std::abs(pos[axis] - target) > 0.01f) {
        pos[axis] = target;
        c->SetAnchoredPosition(pos);
        velocity_[axis] = 0;
        UpdateBounds();
    }
}

}  // namespace engine
