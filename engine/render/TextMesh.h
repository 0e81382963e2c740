#pragma once
// Text in the scene (labels on the board): a string drawn in the object's xy plane. A line's
// height (ascent + descent) is fontSize * characterSize / 10 local units, so a label of font
// size 200 stands 20 units tall; the anchor says which point of the text block sits at the
// object's origin, the alignment how lines line up within the block.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/render/Renderable.h"
#include "engine/render/TextLayout.h"

namespace engine {

class Font;

class TextMesh : public Renderable {
public:
    TextMesh();

    const std::string& text() const { return text_; }
    void SetText(std::string t);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int s);
    float characterSize() const { return characterSize_; }
    void SetCharacterSize(float s);
    const glm::vec4& color() const { return color_; }
    void SetColor(const glm::vec4& c) { color_ = c; }
    TextAnchor anchor() const { return anchor_; }
    void SetAnchor(TextAnchor a);
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment a);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);
    // The shipped font unless set.
    const std::shared_ptr<Font>& font() const;
    void SetFont(std::shared_ptr<Font> f);

    // The laid-out block in local units (for hit areas and fitting).
    const TextLayout& layout() const;

    void Emit(SpriteBatch& batch) override;
    uint64_t contentKey() const override;
    bool WorldBounds(glm::vec3& lo, glm::vec3& hi) const override;
    int renderQueue() const override { return 3000; }

private:
    std::string text_;
    int fontSize_ = 10;
    float characterSize_ = 1.0f;
    glm::vec4 color_{1.0f};
    TextAnchor anchor_ = TextAnchor::MiddleCenter;
    TextAlignment alignment_ = TextAlignment::Center;
    float lineSpacing_ = 1.0f;
    mutable std::shared_ptr<Font> font_;
    void Edited() {
        dirty_ = true;
        ++edits_;
    }
    mutable TextLayout layout_;
    mutable glm::vec2 quadsMin_{0}, quadsMax_{0};  // around the glyph quads of layout_
    mutable bool dirty_ = true;
    uint64_t edits_ = 0;
};

}  // namespace engine
