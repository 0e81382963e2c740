/*
 * Keeps a text's settings and turns them into glyph quads only when asked. Setters that affect
 * placement raise a dirty flag, the next layout() call rebuilds the cached layout, and Emit hands
 * it to the sprite batch with font, matrix and colour.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/Transform.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteBatch.h"

namespace engine {

TextMesh::TextMesh() = default;

void TextMesh::SetText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    dirty_ = true;
}
void TextMesh::SetFontSize(int s) {
    if (s == fontSize_) return;
    fontSize_ = s;
    dirty_ = true;
}
void TextMesh::SetCharacterSize(float s) {
    characterSize_ = s;
    dirty_ = true;
}
void TextMesh::SetAnchor(TextAnchor a) {
    anchor_ = a;
    dirty_ = true;
}
void TextMesh::SetAlignment(TextAlignment a) {
    alignment_ = a;
    dirty_ = true;
}
void TextMesh::SetLineSpacing(float s) {
    lineSpacing_ = s;
    dirty_ = true;
}
void TextMesh::SetFont(std::shared_ptr<Font> f) {
    font_ = std::move(f);
    dirty_ = true;
}

// Fills font_ on first use, so SetFont(nullptr) brings the default font back.
const std::shared_ptr<Font>& TextMesh::font() const {
    if (!font_) font_ = Font::Default();
    return font_;
}

const TextLayout& TextMesh::layout() {
    if (dirty_) {
        TextLayoutSettings s;
        s.size = static_cast<float>(fontSize_) * characterSize_ * 0.1f;
        s.anchor = anchor_;
        s.alignment = alignment_;
        s.lineSpacing = lineSpacing_;
        layout_ = LayoutText(*font(), text_, s);
        dirty_ = false;
    }
    return layout_;
}

void TextMesh::Emit(SpriteBatch& batch) {
    if (text_.empty() || color_.a <= 0.0f) return;
    batch.DrawTextLayout(*font(), layout(), transform()->localToWorldMatrix(), color_);
}

}  // namespace engine
