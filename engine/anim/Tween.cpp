/*
 * Builds tweens from a getter and a setter for one property and hands them to Tweener, which calls
 * begin once and then apply on each step. Animate does without Tweener: it is a coroutine that
 * advances itself frame by frame inside its caller.
 */
#include "engine/anim/Tween.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// A tween of a value of type V read by `get` and written by `set` on `target`.
template <class V, class T>
TweenHandle Make(T* target, V to, float duration, Ease ease, V (*get)(T&), void (*set)(T&, const V&)) {
    auto d = std::make_shared<TweenData>();
    if (target) {
        // Only a weak reference is kept, so a tween does not keep its target alive. With a null
        // target both closures do nothing, yet the tween still runs its time and completes.
        d->target = static_cast<Object*>(target)->weak_from_this();
        d->hasTarget = true;
    }
    d->duration = duration;
    d->ease = ease;
    // Shared by the two closures: begin writes the start value and apply reads it on later steps.
    auto from = std::make_shared<V>();
    std::weak_ptr<Object> weak = d->target;
    d->begin = [weak, target, from, get] {
        // Read when the tween starts, not when it is made, so after a delay it continues from the
        // value the property has by then.
        if (!weak.expired()) *from = get(*target);
    };
    d->apply = [weak, target, from, to, set](float k) {
        // From 10 to 30, a k of 0.25 gives 10 + 20 * 0.25 = 15.
        if (!weak.expired()) set(*target, *from + (to - *from) * k);
    };
    return Tweener::Instance()->Add(std::move(d));
}

}  // namespace

TweenHandle Tween::MoveLocal(Transform* t, glm::vec3 to, float duration, Ease ease) {
    // The template arguments are spelled out because lambdas convert to the function pointers Make
    // takes only when V and T are already known.
    return Make<glm::vec3, Transform>(
        t, to, duration, ease, [](Transform& x) { return x.localPosition(); },
        [](Transform& x, const glm::vec3& v) { x.SetLocalPosition(v); });
}

// Start, target and every step are world positions, so a parent that moves meanwhile does not
// shift the path.
TweenHandle Tween::Move(Transform* t, glm::vec3 worldTo, float duration, Ease ease) {
    return Make<glm::vec3, Transform>(
        t, worldTo, duration, ease, [](Transform& x) { return x.position(); },
        [](Transform& x, const glm::vec3& v) { x.SetPosition(v); });
}

TweenHandle Tween::Scale(Transform* t, glm::vec3 to, float duration, Ease ease) {
    return Make<glm::vec3, Transform>(
        t, to, duration, ease, [](Transform& x) { return x.localScale(); },
        [](Transform& x, const glm::vec3& v) { x.SetLocalScale(v); });
}

TweenHandle Tween::AnchorPos(RectTransform* rt, glm::vec2 to, float duration, Ease ease) {
    return Make<glm::vec2, RectTransform>(
        rt, to, duration, ease, [](RectTransform& x) { return x.anchoredPosition(); },
        [](RectTransform& x, const glm::vec2& v) { x.SetAnchoredPosition(v); });
}

TweenHandle Tween::SizeDelta(RectTransform* rt, glm::vec2 to, float duration, Ease ease) {
    return Make<glm::vec2, RectTransform>(
        rt, to, duration, ease, [](RectTransform& x) { return x.sizeDelta(); },
        [](RectTransform& x, const glm::vec2& v) { x.SetSizeDelta(v); });
}

TweenHandle Tween::Color(Graphic* g, glm::vec4 to, float duration, Ease ease) {
    // All four channels are blended, so the alpha of `to` applies as well.
    return Make<glm::vec4, Graphic>(
        g, to, duration, ease, [](Graphic& x) { return x.color(); }, [](Graphic& x, const glm::vec4& v) { x.SetColor(v); });
}

int Tween::Kill(const Object* target, bool complete) { return Tweener::Instance()->Kill(target, complete); }

Routine Tween::Animate(float duration, std::function<void(float)> apply, Ease ease) {
    float elapsed = 0;
    // With a duration of 1 and frames of 0.4, apply gets the eased values of 0, 0.4 and 0.8; at
    // 1.2 the loop ends and the last call passes exactly 1. A duration of 0 makes just that last
    // call, without waiting a frame.
    while (elapsed < duration) {
        apply(Evaluate(ease, elapsed / duration));
        co_await NextFrame{};
        elapsed += Time::deltaTime();
    }
    apply(1.0f);
}

}  // namespace engine
