/*
 * Stretches a rectangle over the width of its root canvas by anchoring it to both sides of its
 * parent and pushing the offsets outwards. Widths are compared in world space, where the canvas
 * and the parent share one unit, and then converted to the parent's units. SettingsKey mixes in
 * those same widths, so the key follows what Fit depends on.
 */
#include "engine/ui/CanvasWidthFitter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

float WorldWidth(const RectTransform* rt) {
    glm::vec3 c[4];
    rt->GetWorldCorners(c);
    return c[2].x - c[0].x;
}

const RectTransform* ParentRect(const Component* self) {
    Transform* parent = self->transform() ? self->transform()->parent() : nullptr;
    return dynamic_cast<const RectTransform*>(parent);
}

const RectTransform* RootRect(const Component* self) {
    // The canvas on this object or above it, then that canvas's root.
    for (Transform* t = self->transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) return c->rootCanvas()->rectTransform();
    return nullptr;
}

}  // namespace

uint64_t CanvasWidthFitter::SettingsKey() const {
    const RectTransform* parent = ParentRect(this);
    const RectTransform* root = RootRect(this);
    uint64_t key = Mix(1469598103934665603ull, enabled());
    key = Mix(key, IsDestroyRequested());
    // A missing canvas or parent counts as width 0, and Fit does nothing in that case.
    key = Mix(key, root ? WorldWidth(root) : 0.0f);
    return Mix(key, parent ? WorldWidth(parent) : 0.0f);
}

void CanvasWidthFitter::Fit() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    const RectTransform* parent = ParentRect(this);
    const RectTransform* root = RootRect(this);
    if (!rt || !parent || !root) return;
    const float parentWorld = WorldWidth(parent);
    const float parentLocal = parent->rect().width;
    // The parent's world width is a divisor below, so a parent without width leaves the rectangle
    // as it was.
    if (parentWorld <= 0 || parentLocal <= 0) return;
    // The canvas's spare width on each side, in the parent's units.
    const float side = std::max(0.0f, (WorldWidth(root) - parentWorld) * 0.5f) * parentLocal / parentWorld;
    if (rt->anchorMin().x != 0 || rt->anchorMax().x != 1)
        rt->SetAnchors({0, rt->anchorMin().y}, {1, rt->anchorMax().y});
    // With a canvas 2880 wide in the world and a parent 1440 wide there and 720 in its own units,
    // each side has 720 spare, or 360 local units, so the offsets are -360 and 360.
    if (rt->offsetMin().x != -side) rt->SetOffsetMin({-side, rt->offsetMin().y});
    if (rt->offsetMax().x != side) rt->SetOffsetMax({side, rt->offsetMax().y});
}

}  // namespace engine
