/*
 * Looks for a disabled branch by walking from the given transform to the root; a disabled group is
 * ignored, and null gives true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

bool CanvasGroup::InteractableAt(const Transform* t) {
    for (; t; t = t->parent())
        for (auto* g : t->gameObject()->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable_) return false;
    return true;
}

}  // namespace engine
