/*
 * Resizes a rectangle to the preferred size of an enabled layout group on its object or, failing
 * that, of an enabled text.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

void ContentSizeFitter::Fit() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt) return;
    // Starting from the present size means that with neither source both comparisons below find no
    // difference and the rectangle stays as it is.
    glm::vec2 preferred = rt->rect().size();
    if (auto* g = gameObject()->GetComponent<LayoutGroup>(); g && g->enabled()) {
        preferred = g->PreferredSize();
    } else if (auto* t = gameObject()->GetComponent<Text>(); t && t->enabled()) {
        preferred = t->PreferredSize();
    }
    if (horizontalFit == FitMode::PreferredSize && rt->rect().width != preferred.x)
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, preferred.x);
    if (verticalFit == FitMode::PreferredSize && rt->rect().height != preferred.y)
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, preferred.y);
}

}  // namespace engine
