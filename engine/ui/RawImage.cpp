/*
 * Adds one rectangle, textured by uvRect_ and tinted, to the mesh; without a rect transform it
 * adds nothing.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/Texture.h"

namespace engine {

void RawImage::PopulateMesh(UiMesh& mesh, float alpha) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    mesh.texture = texture_;
    Rect r = rt->rect();
    mesh.AddRect(r.min(), r.max(), uvRect_.min(), uvRect_.max(), DrawColor(alpha));
}

}  // namespace engine
