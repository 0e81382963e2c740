/*
 * Finds the graphic under a point by walking each root canvas's tree against the drawing order, so
 * the first hit is the topmost. Walk tests whether a branch can be hit at all before it goes into
 * the children, and tries an object's own graphics last.
 */
#include "engine/ui/UiRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Returns true only when `all` is off and a hit ended the search. With `all` on it returns false
// even after hits, so `out` alone tells what was found.
bool UiRaycaster::Walk(Transform* t, glm::vec2 p, std::vector<Graphic*>& out, bool all) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy() || go->IsDestroyRequested()) return false;
    for (auto* g : go->GetComponents<CanvasGroup>())
        if (g->enabled() && !g->blocksRaycasts()) return false;
    // Checked before the children, so a child reaching outside the mask can't be hit there.
    if (auto* m = go->GetComponent<Mask>(); m && m->enabled()) {
        auto* rt = dynamic_cast<RectTransform*>(t);
        if (rt && !rt->ContainsWorldPoint(p)) return false;
    }
    // Children draw over their parent, later siblings over earlier ones.
    for (int i = t->childCount() - 1; i >= 0; --i)
        if (Walk(t->GetChild(i), p, out, all) && !all) return true;
    auto graphics = go->GetComponents<Graphic>();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic* g = *it;
        if (g->enabled() && g->raycastTarget() && g->HitTest(p)) {
            out.push_back(g);
            if (!all) return true;
        }
    }
    return false;
}

Graphic* UiRaycaster::RaycastTop(glm::vec2 screenPoint) {
    std::vector<Graphic*> out;
    auto canvases = Canvas::ActiveRootCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (Walk((*it)->transform(), screenPoint, out, false)) return out.front();
    return nullptr;
}

}  // namespace engine
