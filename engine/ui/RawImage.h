#pragma once
// An image showing a whole texture (or the part given by uvRect) tinted by its colour:
// thumbnails and pictures loaded at run time.
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Texture;

class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }
    // x, y, width, height in texture coordinates (0 .. 1).
    const Rect& uvRect() const { return uvRect_; }
    void SetUvRect(const Rect& r) { uvRect_ = r; }

    void PopulateMesh(UiMesh& mesh, float alpha) const override;

private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
