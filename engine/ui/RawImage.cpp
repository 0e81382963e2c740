/*
 * Fits the rectangle to the pixel size of the shown part of the texture, and draws that part as
 * one tinted quad over the whole rectangle.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/Texture.h"

namespace engine {

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !texture_) return;
    // With both anchors on one point the size delta is the full size: a 200 pixel wide texture
    // with a uvRect width of 0.5 gives 100.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(glm::vec2(texture_->width() * uvRect_.width, texture_->height() * uvRect_.height));
}

void RawImage::PopulateMesh(UiMesh& mesh, float alpha) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    mesh.texture = texture_;
    Rect r = rt->rect();
    mesh.AddRect(r.min(), r.max(), uvRect_.min(), uvRect_.max(), DrawColor(alpha));
}

}  // namespace engine
