/*
 * Turns a TrueType font's bytes into measured glyph quads backed by one shared atlas texture.
 * Loading ends in FromBytes, which reads the vertical metrics and creates the blank atlas. After
 * that GetGlyph looks a codepoint up in a cache and on a miss has Bake render it, place it on the
 * current shelf and upload it. The shelf cursor only moves forward, so atlas space once used is
 * not given back while the font lives.
 */
#include "engine/render/Font.h"

#include <stb_truetype.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/io/Paths.h"

namespace engine {

struct Font::Info {
    stbtt_fontinfo info;
};

namespace {
constexpr int kAtlasSize = 2048;

std::string& DefaultPath() {
    static std::string path;
    return path;
}
}  // namespace

void Font::SetDefaultPath(std::string path) { DefaultPath() = std::move(path); }

const std::shared_ptr<Font>& Font::Default() {
    // Kept after the first success, so a later SetDefaultPath changes nothing. A failed search
    // leaves it empty, and the next call searches again.
    static std::shared_ptr<Font> font;
    if (font) return font;
    std::vector<std::string> candidates;
    if (!DefaultPath().empty()) candidates.push_back(DefaultPath());
    for (const auto& dir : Paths::assetSearchPath()) candidates.push_back(dir + "/Fonts/DejaVuSans.ttf");
    candidates.push_back(std::string(POLY_ASSET_DIR_SOURCE) + "/Fonts/DejaVuSans.ttf");
    for (auto& c : candidates) {
        std::error_code ec;
        if (std::filesystem::exists(c, ec)) {
            font = LoadFile(c);
            return font;
        }
    }
    throw std::runtime_error("Font::Default: Fonts/DejaVuSans.ttf not found in the asset folder");
}

std::shared_ptr<Font> Font::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Font: cannot open " + path);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromBytes(std::move(bytes));
}

std::shared_ptr<Font> Font::FromBytes(std::vector<uint8_t> ttf) {
    std::shared_ptr<Font> f(new Font());
    // stb_truetype keeps a pointer into these bytes instead of copying them, so they must be in
    // data_ before stbtt_InitFont and stay unchanged afterwards.
    f->data_ = std::move(ttf);
    f->info_ = std::make_unique<Info>();
    int offset = stbtt_GetFontOffsetForIndex(f->data_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&f->info_->info, f->data_.data(), offset))
        throw std::runtime_error("Font: not a TrueType font");
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&f->info_->info, &asc, &desc, &gap);
    // desc is negative below the baseline: asc 1900 and desc -500 span 2400 units, giving ascent_
    // about 0.79 and descent_ about 0.21.
    const float unitsToSize = 1.0f / static_cast<float>(asc - desc);
    f->ascent_ = asc * unitsToSize;
    f->descent_ = -desc * unitsToSize;
    f->lineGap_ = gap * unitsToSize;
    f->scale_ = stbtt_ScaleForPixelHeight(&f->info_->info, kBakePixels);
    f->atlas_ = Texture::CreateEmpty(kAtlasSize, kAtlasSize, TextureFormat::R8);
    f->atlas_->SetName("font atlas");
    return f;
}

Font::~Font() = default;

const Glyph& Font::GetGlyph(char32_t codepoint) {
    auto it = glyphs_.find(codepoint);
    if (it != glyphs_.end()) return it->second;
    // A glyph left undrawable is cached too, so it is not baked again. References into the map
    // survive later insertions.
    return glyphs_.emplace(codepoint, Bake(codepoint)).first->second;
}

float Font::Kerning(char32_t a, char32_t b) const {
    int k = stbtt_GetCodepointKernAdvance(&info_->info, static_cast<int>(a), static_cast<int>(b));
    return k * scale_ / kBakePixels;
}

Glyph Font::Bake(char32_t codepoint) {
    Glyph g;
    auto& info = info_->info;
    int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &lsb);
    g.advance = advance * scale_ / kBakePixels;
    if (stbtt_IsGlyphEmpty(&info, index)) return g;

    int w = 0, h = 0, xoff = 0, yoff = 0;
    // The edge is stored as 128 and falls by 128 / 6, about 21.3, per pixel, reaching 0 just where
    // the padding ends.
    const float distScale = 128.0f / kPadding;
    unsigned char* sdf = stbtt_GetGlyphSDF(&info, scale_, index, kPadding, 128, distScale, &w, &h, &xoff, &yoff);
    if (!sdf) return g;
    // w already includes the padding; the extra 1 keeps an empty texel between neighbours. A 30
    // wide glyph at x = 1 moves the cursor to 32.
    if (shelfX_ + w + 1 > kAtlasSize) {
        shelfX_ = 1;
        shelfY_ += shelfH_ + 1;
        shelfH_ = 0;
    }
    if (shelfY_ + h + 1 > kAtlasSize) {
        stbtt_FreeSDF(sdf, nullptr);
        Log::Warning("Font: glyph atlas is full; a character is left out");
        return g;
    }
    const int x = shelfX_, y = shelfY_;
    shelfX_ += w + 1;
    shelfH_ = std::max(shelfH_, h);
    // The bitmap's top row goes to atlas row y: v0 is the glyph's top edge.
    atlas_->UpdateRegionR8(x, y, w, h, sdf);
    stbtt_FreeSDF(sdf, nullptr);

    const float inv = 1.0f / kBakePixels;
    g.drawable = true;
    // stb measures y downwards, hence the signs: yoff -40 with h 50 gives a top of 40 / 48 and a
    // bottom of -10 / 48.
    g.min = glm::vec2(xoff * inv, -(yoff + h) * inv);
    g.max = glm::vec2((xoff + w) * inv, -yoff * inv);
    g.uv = glm::vec4(static_cast<float>(x) / kAtlasSize, static_cast<float>(y) / kAtlasSize,
                     static_cast<float>(x + w) / kAtlasSize, static_cast<float>(y + h) / kAtlasSize);
    return g;
}

}  // namespace engine
