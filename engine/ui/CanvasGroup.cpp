/*
 * Works out the combined effect of the canvas groups from a transform up to its root, walking the
 * parents on each call and skipping disabled groups. Alphas multiply, so 0.5 under 0.5 gives 0.25;
 * for the two flags, one enabled group that is off decides for its whole branch.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

float CanvasGroup::AlphaAt(const Transform* t) {
    float a = 1.0f;
    for (; t; t = t->parent())
        for (auto* g : t->gameObject()->GetComponents<CanvasGroup>())
            if (g->enabled()) a *= g->alpha_;
    return a;
}

bool CanvasGroup::RaycastsAllowedAt(const Transform* t) {
    for (; t; t = t->parent())
        for (auto* g : t->gameObject()->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->blocksRaycasts_) return false;
    return true;
}

bool CanvasGroup::InteractableAt(const Transform* t) {
    for (; t; t = t->parent())
        for (auto* g : t->gameObject()->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable_) return false;
    return true;
}

}  // namespace engine
