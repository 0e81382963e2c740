#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/render/Font.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        char32_t cp = extra <= 0 ? b : b & (0x3F >> extra);
        bool ok = extra >= 0 && i + extra < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

Text::Text() { SetRaycastTarget(false); }

const std::shared_ptr<Font>& Text::font() const {
    if (!font_) font_ = Font::Default();
    return font_;
}

float Text::Advance(const std::u32string& s) const {
    Font& f = *font();
    float w = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        w += f.GetGlyph(s[i]).advance;
        if (i + 1 < s.size()) w += f.Kerning(s[i], s[i + 1]);
    }
    return w * static_cast<float>(fontSize_);
}

std::vector<Text::Line> Text::Layout(float maxWidth) const {
    std::vector<Line> lines;
    std::u32string all = DecodeUtf8(text_);
    size_t start = 0;
    while (start <= all.size()) {
        size_t nl = all.find(U'\n', start);
        std::u32string para = all.substr(start, nl == std::u32string::npos ? std::u32string::npos : nl - start);
        if (!wrap_ || maxWidth <= 0) {
            lines.push_back({para, Advance(para)});
        } else {
            // Greedy word wrap; a single word longer than the width breaks between characters.
            std::u32string cur;
            size_t i = 0;
            while (i < para.size()) {
                size_t j = i;
                while (j < para.size() && para[j] != U' ') ++j;
                std::u32string word = para.substr(i, j - i);
                std::u32string candidate = cur.empty() ? word : cur + U' ' + word;
                if (Advance(candidate) <= maxWidth || cur.empty()) {
                    if (cur.empty() && Advance(word) > maxWidth) {
                        for (char32_t ch : word) {
                            std::u32string next = cur + ch;
                            if (!cur.empty() && Advance(next) > maxWidth) {
                                lines.push_back({cur, Advance(cur)});
                                cur.clear();
                                next = std::u32string(1, ch);
                            }
                            cur = next;
                        }
                    } else {
                        cur = candidate;
                    }
                } else {
                    lines.push_back({cur, Advance(cur)});
                    cur = word;
                }
                i = j + 1;
            }
            lines.push_back({cur, Advance(cur)});
        }
        if (nl == std::u32string::npos) break;
        start = nl + 1;
    }
    return lines;
}

glm::vec2 Text::PreferredSize() const {
    auto lines = Layout(0);
    float w = 0;
    for (auto& l : lines) w = std::max(w, l.width);
    float lh = font()->lineHeight() * static_cast<float>(fontSize_) * lineSpacing_;
    return {w, lh * static_cast<float>(lines.size())};
}

void Text::PopulateMesh(UiMesh& mesh, float alpha) const {
    RectTransform* rt = rectTransform();
    if (!rt || text_.empty()) return;
    Font& f = *font();
    mesh.texture = f.atlas();
    mesh.shading = UiMesh::Shading::Text;
    Rect r = rt->rect();
    auto size = static_cast<float>(fontSize_);
    auto lines = Layout(r.width);
    float lh = f.lineHeight() * size * lineSpacing_;
    float blockH = lh * static_cast<float>(lines.size());
    // Top of the block, then each baseline sits one ascent below its line's top.
    float top = r.y + r.height - (r.height - blockH) * VerticalFractionFromTop(alignment_);
    glm::vec4 color = DrawColor(alpha);
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        glm::vec2 pen(r.x + (r.width - line.width) * HorizontalFraction(alignment_),
                      top - static_cast<float>(li) * lh - f.ascent() * size);
        for (size_t i = 0; i < line.chars.size(); ++i) {
            const Glyph& g = f.GetGlyph(line.chars[i]);
            if (g.drawable) {
                glm::vec2 mn = pen + g.min * size, mx = pen + g.max * size;
                const glm::vec2 p[4] = {{mn.x, mn.y}, {mn.x, mx.y}, {mx.x, mx.y}, {mx.x, mn.y}};
                const glm::vec2 t[4] = {{g.uv.x, g.uv.w}, {g.uv.x, g.uv.y}, {g.uv.z, g.uv.y}, {g.uv.z, g.uv.w}};
                mesh.AddQuad(p, t, color);
            }
            pen.x += g.advance * size;
            if (i + 1 < line.chars.size()) pen.x += f.Kerning(line.chars[i], line.chars[i + 1]) * size;
        }
    }
}

}  // namespace engine
