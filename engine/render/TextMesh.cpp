/*
 * Keeps a text and its style, and lays it out only when the result is asked for. Setters report
 * changes through Edited(), and layout() rebuilds the cached quads and their extents while dirty_
 * is set. WorldBounds and Emit both go through layout(), then apply the transform's current
 * matrix, so moving the object needs no new layout.
 */
#include "engine/render/TextMesh.h"

#include <limits>

#include "engine/core/Transform.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteBatch.h"

namespace engine {

TextMesh::TextMesh() = default;

void TextMesh::SetText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    Edited();
}
void TextMesh::SetFontSize(int s) {
    if (s == fontSize_) return;
    fontSize_ = s;
    Edited();
}
void TextMesh::SetCharacterSize(float s) {
    characterSize_ = s;
    Edited();
}
void TextMesh::SetAnchor(TextAnchor a) {
    anchor_ = a;
    Edited();
}
void TextMesh::SetAlignment(TextAlignment a) {
    alignment_ = a;
    Edited();
}
void TextMesh::SetLineSpacing(float s) {
    lineSpacing_ = s;
    Edited();
}
void TextMesh::SetFont(std::shared_ptr<Font> f) {
    font_ = std::move(f);
    Edited();
}

// The default font is fetched on first need, also after SetFont was given null.
const std::shared_ptr<Font>& TextMesh::font() const {
    if (!font_) font_ = Font::Default();
    return font_;
}

const TextLayout& TextMesh::layout() const {
    if (dirty_) {
        TextLayoutSettings s;
        // Font size 30 with character size 1 gives 3 local units. The box stays zero-sized, so the
        // anchor sits at the local origin and nothing wraps.
        s.size = static_cast<float>(fontSize_) * characterSize_ * 0.1f;
        s.anchor = anchor_;
        s.alignment = alignment_;
        s.lineSpacing = lineSpacing_;
        layout_ = LayoutText(*font(), text_, s);
        // Starting from inverted extremes lets the first quad set both corners. Without quads they
        // stay inverted, which is why WorldBounds tests for that first.
        quadsMin_ = glm::vec2(std::numeric_limits<float>::max());
        quadsMax_ = glm::vec2(std::numeric_limits<float>::lowest());
        for (const GlyphQuad& q : layout_.quads) {
            quadsMin_ = glm::min(quadsMin_, q.min);
            quadsMax_ = glm::max(quadsMax_, q.max);
        }
        dirty_ = false;
    }
    return layout_;
}

// Colour and matrix are mixed in directly, so a change to either changes the key without relying
// on edits_. The final | 1 keeps the key from ever being zero.
uint64_t TextMesh::contentKey() const {
    uint64_t h = KeyMix(0x54657874ull, reinterpret_cast<uintptr_t>(this));
    h = KeyMix(h, edits_);
    h = KeyMix(h, reinterpret_cast<uintptr_t>(font().get()));
    const glm::u8vec4 c = PackColor(color_);
    h = KeyMix(h, uint64_t(c.r) | uint64_t(c.g) << 8 | uint64_t(c.b) << 16 | uint64_t(c.a) << 24);
    const glm::mat4 world = transform()->localToWorldMatrix();
    return KeyMixFloats(h, &world[0][0], 16) | 1;
}

bool TextMesh::WorldBounds(glm::vec3& lo, glm::vec3& hi) const {
    // Calling layout() here also refreshes quadsMin_ and quadsMax_, so it must come before they
    // are read.
    if (text_.empty() || layout().quads.empty()) return false;
    const glm::mat4 world = transform()->localToWorldMatrix();
    lo = glm::vec3(std::numeric_limits<float>::max());
    hi = glm::vec3(std::numeric_limits<float>::lowest());
    for (int k = 0; k < 4; ++k) {
        // Bit 0 of k picks x and bit 1 picks y: k = 2 is the top-left corner. All four are needed
        // because a rotation can make any of them the extreme.
        const glm::vec2 c(k & 1 ? quadsMax_.x : quadsMin_.x, k & 2 ? quadsMax_.y : quadsMin_.y);
        const glm::vec3 w(world * glm::vec4(c, 0.0f, 1.0f));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return true;
}

void TextMesh::Emit(SpriteBatch& batch) {
    if (text_.empty() || color_.a <= 0.0f) return;
    batch.DrawTextLayout(*font(), layout(), transform()->localToWorldMatrix(), color_);
}

}  // namespace engine
