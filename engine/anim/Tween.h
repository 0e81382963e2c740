#pragma once
// Tweens of the usual properties, from their value when the tween starts to `to` over `duration`
// seconds, eased (OutQuad unless given). Each returns a handle that can be killed, given a delay
// or a completion, or awaited in a routine:
//
//   co_await engine::Tween::AnchorPos(bar, {0, -50}, 0.3f).WaitForCompletion();
//
// Animate is the routine form for anything else: it runs inside the calling routine, so stopping
// that routine stops the tween.
#include <functional>
#include <glm/glm.hpp>

#include "engine/anim/Ease.h"
#include "engine/anim/Tweener.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;
class Transform;

class Tween {
public:
    static TweenHandle MoveLocal(Transform* t, glm::vec3 to, float duration, Ease ease = Ease::OutQuad);
    static TweenHandle Move(Transform* t, glm::vec3 worldTo, float duration, Ease ease = Ease::OutQuad);
    static TweenHandle Scale(Transform* t, glm::vec3 to, float duration, Ease ease = Ease::OutQuad);
    static TweenHandle AnchorPos(RectTransform* rt, glm::vec2 to, float duration, Ease ease = Ease::OutQuad);
    static TweenHandle SizeDelta(RectTransform* rt, glm::vec2 to, float duration, Ease ease = Ease::OutQuad);
    static TweenHandle Color(Graphic* g, glm::vec4 to, float duration, Ease ease = Ease::OutQuad);

    // Kills the tweens of a target (a transform, graphic or group).
    static int Kill(const Object* target, bool complete = false);

    // Routine form: calls `apply` with the eased progress once per frame, ending with 1.
    static Routine Animate(float duration, std::function<void(float)> apply, Ease ease = Ease::OutQuad);
};

}  // namespace engine
