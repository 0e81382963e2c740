#pragma once
// Base of everything an interface draws (images, raw images, texts). A graphic covers its
// rectangle; with raycastTarget on it can be the target of pointer events there.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Canvas;
class RectTransform;
class SpriteBatch;

class Graphic : public Component {
public:
    const glm::vec4& color() const { return color_; }
    virtual void SetColor(const glm::vec4& c) { color_ = c; }
    // Convenience for fades: only the alpha of the colour.
    void SetAlpha(float a) {
        glm::vec4 c = color_;
        c.a = a;
        SetColor(c);
    }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }
    // A multiplier a selectable puts on its target graphic (pressed, disabled tints).
    const glm::vec4& tint() const { return tint_; }
    void SetTint(const glm::vec4& t) { tint_ = t; }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // Whether a screen point hits this graphic (inside its rectangle by default).
    virtual bool HitTest(glm::vec2 screenPoint) const;
    // Fills `mesh` (cleared by the caller) with this graphic's triangles in local space, colours
    // already multiplied by tint and `alpha` (the canvas groups' product).
    virtual void PopulateMesh(UiMesh& mesh, float alpha) const;
    // Draws this graphic in world space (the canvas drawer calls it in drawing order).
    virtual void Draw(SpriteBatch& batch, float alpha) const;

protected:
    glm::vec4 DrawColor(float alpha) const { return color_ * tint_ * glm::vec4(1, 1, 1, alpha); }

private:
    glm::vec4 color_{1.0f};
    glm::vec4 tint_{1.0f};
    bool raycastTarget_ = true;
};

}  // namespace engine
