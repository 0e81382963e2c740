/*
 * Stores a clip's curves and events and writes the curve values for a given time onto an object
 * and its descendants. SampleAt finds each binding's target by path, evaluates the curve and hands
 * the value to Apply, which sets one property. The clip holds no play position, so the caller
 * chooses the time freely; sampling fires no events, as Animation does that from the stored list.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

AnimationClip::AnimationClip(std::string name, float length, WrapMode wrap)
    : name_(std::move(name)), length_(length), wrap_(wrap) {}

AnimationClip& AnimationClip::AddCurve(std::string path, AnimatedProperty property, AnimationCurve curve) {
    // With linear interpolation, a flag going from 0 at time 0 to 1 at time 1 would pass 0.5
    // halfway and switch on too early; a step curve switches at the key.
    if (property == AnimatedProperty::Active) curve.SetInterpolation(AnimationCurve::Interpolation::Step);
    // The duration must be read before the curve is moved into the binding.
    length_ = std::max(length_, curve.duration());
    bindings_.push_back({std::move(path), property, std::move(curve), nullptr});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::function<void()> fn) {
    events_.push_back({time, std::move(fn)});
    // The stable sort keeps events of equal time in the order they were added, which is also the
    // order they fire in.
    std::stable_sort(events_.begin(), events_.end(), [](auto& a, auto& b) { return a.time < b.time; });
    return *this;
}

namespace {

void Apply(GameObject& go, AnimatedProperty p, float v, const AnimationBinding& b) {
    Transform* t = go.transform();
    auto setAxis = [](glm::vec3 vec, int axis, float value) {
        vec[axis] = value;
        return vec;
    };
    switch (p) {
        case AnimatedProperty::LocalPositionX:
        case AnimatedProperty::LocalPositionY:
        case AnimatedProperty::LocalPositionZ:
            // The axis index is the distance from the X enumerator, so Y gives 1; this needs X, Y
            // and Z to stay consecutive in the enum. Scale works the same way.
            t->SetLocalPosition(setAxis(t->localPosition(), static_cast<int>(p) - static_cast<int>(AnimatedProperty::LocalPositionX), v));
            break;
        case AnimatedProperty::LocalScaleX:
        case AnimatedProperty::LocalScaleY:
        case AnimatedProperty::LocalScaleZ:
            t->SetLocalScale(setAxis(t->localScale(), static_cast<int>(p) - static_cast<int>(AnimatedProperty::LocalScaleX), v));
            break;
        case AnimatedProperty::LocalRotationZ: {
            glm::vec3 e = t->localEulerAngles();
            e.z = v;
            t->SetLocalEulerAngles(e);
            break;
        }
        case AnimatedProperty::SizeDeltaX:
        case AnimatedProperty::SizeDeltaY:
            // A target without a RectTransform has no size, so the curve has no effect on it.
            if (auto* rt = dynamic_cast<RectTransform*>(t)) {
                glm::vec2 s = rt->sizeDelta();
                s[p == AnimatedProperty::SizeDeltaX ? 0 : 1] = v;
                rt->SetSizeDelta(s);
            }
            break;
        case AnimatedProperty::Alpha:
            // A CanvasGroup takes precedence, and the graphics' own alpha is then left alone.
            if (auto* g = go.GetComponent<CanvasGroup>()) {
                g->SetAlpha(v);
            } else {
                for (auto* graphic : go.GetComponents<Graphic>()) graphic->SetAlpha(v);
            }
            break;
        case AnimatedProperty::Active:
            // SetActive is called only on a change, not on every sampled frame. A value of exactly
            // 0.5 counts as inactive.
            if (go.activeSelf() != (v > 0.5f)) go.SetActive(v > 0.5f);
            break;
        case AnimatedProperty::Custom:
            if (b.setter) b.setter(go, v);
            break;
    }
}

}  // namespace

void AnimationClip::SampleAt(GameObject& root, float time) const {
    for (const auto& b : bindings_) {
        // The path is looked up on every sample and nothing is cached here, so a clip can pose
        // different objects.
        Transform* t = b.path.empty() ? root.transform() : root.transform()->Find(b.path);
        if (!t) continue;  // a missing part of the object is skipped, like a missing bone
        Apply(*t->gameObject(), b.property, b.curve.Evaluate(time), b);
    }
}

}  // namespace engine
