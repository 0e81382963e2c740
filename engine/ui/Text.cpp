#include "engine/ui/Text.h"

#include "engine/render/Font.h"
#include "engine/render/SpriteBatch.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Text::Text() { SetRaycastTarget(false); }

// What changes the text's preferred size lays its branch out again (a size fitter reads it).
void Text::Relayout() {
    drawn_.made = unwrapped_.made = false;
    if (Transform* t = transform()) t->MarkLayoutDirty(true);
}

void Text::SetText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    Relayout();
}

void Text::SetFontSize(int s) {
    if (s == fontSize_) return;
    fontSize_ = s;
    Relayout();
}

void Text::SetWrap(bool w) {
    if (w == wrap_) return;
    wrap_ = w;
    Relayout();
}

void Text::SetLineSpacing(float s) {
    if (s == lineSpacing_) return;
    lineSpacing_ = s;
    Relayout();
}

void Text::SetFont(std::shared_ptr<Font> f) {
    if (f == font_) return;
    font_ = std::move(f);
    Relayout();
}

Font& Text::font() const {
    if (!font_) font_ = Font::Default();
    return *font_;
}

TextLayoutSettings Text::Settings() const {
    TextLayoutSettings s;
    s.size = static_cast<float>(fontSize_);
    s.anchor = alignment_;
    s.alignment = TextAlignment::Auto;
    if (RectTransform* rt = rectTransform()) {
        Rect r = rt->rect();
        s.boxMin = r.min();
        s.boxMax = r.max();
    }
    s.wrap = wrap_;
    s.lineSpacing = lineSpacing_;
    return s;
}

const TextLayout& Text::LayoutFor(KeptLayout& kept, const TextLayoutSettings& s) const {
    Font& f = font();
    if (!kept.made || kept.font != &f || !(kept.settings == s)) {
        kept.layout = LayoutText(f, text_, s);
        kept.settings = s;
        kept.font = &f;
        kept.made = true;
    }
    return kept.layout;
}

const TextLayout& Text::Layout() const { return LayoutFor(drawn_, Settings()); }

glm::vec2 Text::PreferredSize() const {
    TextLayoutSettings s = Settings();
    s.wrap = false;
    const TextLayout& l = LayoutFor(unwrapped_, s);
    return {l.preferredWidth, l.blockMax.y - l.blockMin.y};
}

void Text::PopulateMesh(UiMesh& mesh, float alpha) const {
    if (text_.empty() || !rectTransform()) return;
    mesh.texture = font().atlas();
    mesh.shading = UiMesh::Shading::Text;
    glm::vec4 color = DrawColor(alpha);
    for (const GlyphQuad& q : Layout().quads) {
        const glm::vec2 p[4] = {{q.min.x, q.min.y}, {q.min.x, q.max.y}, {q.max.x, q.max.y}, {q.max.x, q.min.y}};
        const glm::vec2 t[4] = {{q.uv.x, q.uv.w}, {q.uv.x, q.uv.y}, {q.uv.z, q.uv.y}, {q.uv.z, q.uv.w}};
        mesh.AddQuad(p, t, color);
    }
}

void Text::Draw(SpriteBatch& batch, float alpha) const {
    RectTransform* rt = rectTransform();
    if (text_.empty() || !rt) return;
    batch.DrawTextLayout(font(), Layout(), rt->localToWorldMatrix(), DrawColor(alpha));
}

}  // namespace engine
