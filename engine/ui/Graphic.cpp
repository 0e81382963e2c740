#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const { return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr; }

bool Graphic::HitTest(glm::vec2 screenPoint) const {
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsWorldPoint(screenPoint);
}

void Graphic::PopulateMesh(UiMesh& mesh, float alpha) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    mesh.AddRect(r.min(), r.max(), glm::vec2(0), glm::vec2(1), DrawColor(alpha));
}

}  // namespace engine
