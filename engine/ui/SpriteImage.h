#pragma once
// An image showing a sprite tinted by its colour (a plain coloured rectangle without a sprite).
// Filled images show only part of the sprite: a horizontal or vertical share, or a pie slice
// (radial 360) — progress bars, countdown rings.
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class SpriteImage : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
    // 2 top, 3 left.
    using FillOrigin = int;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    Type type() const { return type_; }
    void SetType(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f);
    FillOrigin fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin o) { fillOrigin_ = o; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool c) { fillClockwise_ = c; }

    void PopulateMesh(UiMesh& mesh, float alpha) const override;

private:
    void PopulateRadial(UiMesh& mesh, const Rect& r, glm::vec4 uv, glm::vec4 color) const;

    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    FillOrigin fillOrigin_ = 0;
    bool fillClockwise_ = true;
};

}  // namespace engine
