/*
 * Keeps a label's string, the size it is drawn at and its glyph layout, each worked out on demand
 * and kept until something it depends on changes. Setters drop the kept layouts through Relayout,
 * which also marks the transform's layout dirty. Drawing goes from text() through FittedFontSize
 * to LayoutFor, and a new language is noticed along the way, when text() compares table versions.
 * That is why the const getters write to mutable members.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/render/Font.h"
#include "engine/render/SpriteBatch.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Text::Text() { SetRaycastTarget(false); }

// What changes the text's preferred size lays its branch out again (a size fitter reads it).
void Text::Relayout() {
    // LayoutFor compares settings and font but not the string, so a changed text is noticed only
    // through these flags.
    drawn_.made = unwrapped_.made = false;
    if (Transform* t = transform()) t->MarkLayoutDirty(true);
}

const std::string& Text::text() const {
    if (!key_.empty() && keyVersion_ != Strings::Version()) {
        keyVersion_ = Strings::Version();
        std::string t = Strings::Get(key_, args_);
        if (t != text_) {
            text_ = std::move(t);
            const_cast<Text*>(this)->Relayout();
        }
    }
    return text_;
}

void Text::SetText(std::string t) {
    // The key goes before the comparison, so that setting the very string already shown still
    // unbinds the label from the string table.
    key_.clear();
    args_.clear();
    if (t == text_) return;
    text_ = std::move(t);
    Relayout();
}

void Text::SetKey(std::string key, TextArgs args) {
    if (key == key_ && args == args_ && keyVersion_ == Strings::Version()) return;
    key_ = std::move(key);
    args_ = std::move(args);
    // The kept version belonged to the old key. Without the reset, text() could take the old
    // string for current; the call below then looks the new key up at once.
    keyVersion_ = 0;
    text();
}

void Caption::WriteOn(Text& label) const {
    // An empty key must go to SetText: text() skips the lookup for one, so SetKey would leave the
    // old string standing.
    if (key.empty()) label.SetText(text);
    else label.SetKey(key, args);
}

int Text::minFontSize() const {
    if (minFontSize_ > 0) return std::min(minFontSize_, fontSize_);
    // Rounds to the nearest whole size: 28 gives 19.6, so 20. A floor set by hand is capped at the
    // font size instead, so 40 on a 28 label means no shrinking.
    return std::max(1, static_cast<int>(fontSize_ * 0.7f + 0.5f));
}

void Text::SetMinFontSize(int s) {
    if (s == minFontSize_) return;
    minFontSize_ = s;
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

TextLayoutSettings Text::Settings(int size) const {
    TextLayoutSettings s;
    s.size = static_cast<float>(size);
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
        kept.layout = LayoutText(f, text(), s);
        kept.settings = s;
        kept.font = &f;
        kept.made = true;
    }
    return kept.layout;
}


// Half a reference pixel of slack: a text measured to its box's own width fits it.
constexpr float kFitSlack = 0.5f;

bool Text::FitsAt(int size) const {
    TextLayoutSettings s = Settings(size);
    const glm::vec2 box = s.boxMax - s.boxMin;
    if (box.x <= 0 || box.y <= 0) return true;  // no rectangle to fit
    TextLayout l = LayoutText(font(), text(), s);
    return l.preferredWidth <= box.x + kFitSlack && l.blockMax.y - l.blockMin.y <= box.y + kFitSlack;
}

int Text::FittedFontSize() const {
    const std::string& t = text();
    glm::vec2 box{0};
    if (RectTransform* rt = rectTransform()) box = rt->rect().size();
    const Font* f = &font();
    const int floor = minFontSize();
    // Only the box's size is compared, so a rectangle that merely moves keeps its fitted size.
    if (fit_.text == t && fit_.box == box && fit_.fontSize == fontSize_ && fit_.floor == floor && fit_.wrap == wrap_ &&
        fit_.lineSpacing == lineSpacing_ && fit_.font == f)
        return fit_.size;
    // Going down one size at a time, the first that fits is the largest. From 28 with floor 20 it
    // tries 28 to 21, then returns 20 untested, which is why Overflows checks once more.
    int size = fontSize_;
    while (size > floor && !FitsAt(size)) --size;
    fit_ = {t, box, fontSize_, floor, wrap_, lineSpacing_, f, size};
    return size;
}

bool Text::Overflows() const { return !FitsAt(FittedFontSize()); }

// FittedFontSize runs first and calls text(), so a language change clears the kept layout before
// LayoutFor looks at it.
const TextLayout& Text::Layout() const { return LayoutFor(drawn_, Settings(FittedFontSize())); }

glm::vec2 Text::PreferredSize() const {
    TextLayoutSettings s = Settings(fontSize_);
    s.wrap = false;
    // Measuring has its own slot; sharing drawn_ would make measuring and drawing throw out each
    // other's layout.
    const TextLayout& l = LayoutFor(unwrapped_, s);
    return {l.preferredWidth, l.blockMax.y - l.blockMin.y};
}

void Text::PopulateMesh(UiMesh& mesh, float alpha) const {
    if (text().empty() || !rectTransform()) return;
    mesh.texture = font().atlas();
    mesh.shading = UiMesh::Shading::Text;
    glm::vec4 color = DrawColor(alpha);
    for (const GlyphQuad& q : Layout().quads) {
        const glm::vec2 p[4] = {{q.min.x, q.min.y}, {q.min.x, q.max.y}, {q.max.x, q.max.y}, {q.max.x, q.min.y}};
        // The v coordinates run against y: the corners at min.y take uv.w, those at max.y take
        // uv.y.
        const glm::vec2 t[4] = {{q.uv.x, q.uv.w}, {q.uv.x, q.uv.y}, {q.uv.z, q.uv.y}, {q.uv.z, q.uv.w}};
        mesh.AddQuad(p, t, color);
    }
}

void Text::Draw(SpriteBatch& batch, float alpha) const {
    RectTransform* rt = rectTransform();
    if (text().empty() || !rt) return;
    batch.DrawTextLayout(font(), Layout(), rt->localToWorldMatrix(), DrawColor(alpha));
}

}  // namespace engine
