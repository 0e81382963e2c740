/*
 * Turns characters into glyph quads by packing signed-distance bitmaps into one atlas texture per
 * drawing font. GetGlyph picks the face that has the character, and Bake renders the outline and
 * places it. Two caches stand in front of that: baked_ holds each glyph once by face and index,
 * while glyphs_ maps a character to its entry there under the current fallback order. Measures
 * come out at size 1, so a caller multiplies them by the text size.
 */
#include "engine/render/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/io/Paths.h"

namespace engine {

// stb_truetype's parsed view of the font. It points into data_ and does not copy it, so data_ must
// stay unchanged for as long as this is used.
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

// The first font that loads is kept for the rest of the run, so a later SetDefaultPath has no
// effect. A failed search throws and leaves the cache null, and the next call searches again.
const std::shared_ptr<Font>& Font::Default() {
    static std::shared_ptr<Font> font;
    if (font) return font;
    std::vector<std::string> candidates;
    if (!DefaultPath().empty()) candidates.push_back(DefaultPath());
    for (const auto& dir : Paths::assetSearchPath()) candidates.push_back(dir + "/Fonts/DejaVuSans.ttf");
    candidates.push_back(std::string(POLY_ASSET_DIR_SOURCE) + "/Fonts/DejaVuSans.ttf");
    for (auto& c : candidates) {
        // With an error code, exists() answers false for a path it cannot examine instead of
        // throwing, so the search goes on to the next candidate.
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

// The bytes are moved into data_ before stb sees them, because stbtt_InitFont keeps the pointer it
// is given.
std::shared_ptr<Font> Font::FromBytes(std::vector<uint8_t> ttf) {
    static uint32_t nextSerial = 0;
    std::shared_ptr<Font> f(new Font());
    f->serial_ = ++nextSerial;
    f->data_ = std::move(ttf);
    f->info_ = std::make_unique<Info>();
    int offset = stbtt_GetFontOffsetForIndex(f->data_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&f->info_->info, f->data_.data(), offset))
        throw std::runtime_error("Font: not a TrueType font");
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&f->info_->info, &asc, &desc, &gap);
    // Descent is negative in font units. With asc 1900 and desc -500 the span is 2400, so ascent_
    // is about 0.79 and descent_ about 0.21, together 1. The check also keeps the division below
    // from dividing by zero.
    if (asc - desc <= 0) throw std::runtime_error("Font: the font's ascent and descent are broken");
    f->unitsToSize_ = 1.0f / static_cast<float>(asc - desc);
    f->ascent_ = asc * f->unitsToSize_;
    f->descent_ = -desc * f->unitsToSize_;
    f->lineGap_ = gap * f->unitsToSize_;
    // The em square in font units (stb reports the scale for a given em; its inverse is the em).
    f->unitsPerEm_ = 1.0f / stbtt_ScaleForMappingEmToPixels(&f->info_->info, 1.0f);
    return f;
}

// Defined here, where Info is a complete type, as the unique_ptr needs that to delete it.
Font::~Font() = default;

const std::shared_ptr<Texture>& Font::atlas() const {
    if (!atlas_) {
        atlas_ = Texture::CreateEmpty(kAtlasSize, kAtlasSize, TextureFormat::R8);
        atlas_->SetName("font atlas");
    }
    return atlas_;
}

void Font::SetFallbacks(std::vector<std::shared_ptr<Font>> fallbacks) {
    // Null entries are dropped because GetGlyph dereferences each fallback unchecked.
    std::erase_if(fallbacks, [this](const std::shared_ptr<Font>& f) { return !f || f.get() == this; });
    fallbacks_ = std::move(fallbacks);
    // Characters are looked up again in the new order; what is baked stays where it is, so text
    // laid out before the change still finds its glyphs in the atlas.
    glyphs_.clear();
}

bool Font::HasGlyph(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(&info_->info, static_cast<int>(codepoint)) != 0;
}

// The reference stays valid for the font's life: baked_ is never erased from, and unordered_map
// does not move its elements when it grows.
const Glyph& Font::GetGlyph(char32_t codepoint) {
    auto it = glyphs_.find(codepoint);
    if (it != glyphs_.end()) return *it->second;
    // This font first, then each fallback; a character none has draws this font's missing glyph.
    const Font* face = this;
    int index = stbtt_FindGlyphIndex(&info_->info, static_cast<int>(codepoint));
    for (size_t i = 0; index == 0 && i < fallbacks_.size(); ++i) {
        const int found = stbtt_FindGlyphIndex(&fallbacks_[i]->info_->info, static_cast<int>(codepoint));
        if (found != 0) {
            face = fallbacks_[i].get();
            index = found;
        }
    }
    // A fallback's em is drawn as large as this font's em.
    const float unitsToSize = face == this ? unitsToSize_ : unitsPerEm_ * unitsToSize_ / face->unitsPerEm_;
    // The serial fills the high half and the glyph index the low half: face 2, glyph 5 gives
    // 0x200000005. A pointer would not do as the key, since a released fallback's address can be
    // reused while its glyphs remain in baked_.
    const uint64_t key = (static_cast<uint64_t>(face->serial_) << 32) | static_cast<uint64_t>(index);
    auto baked = baked_.find(key);
    // A glyph that found no room is cached too, so it is neither retried nor warned about again.
    if (baked == baked_.end()) baked = baked_.emplace(key, Bake(*face, index, unitsToSize)).first;
    glyphs_.emplace(codepoint, &baked->second);
    return baked->second;
}

float Font::Kerning(char32_t a, char32_t b) const {
    // Pairs are kerned within this font; a fallback's character sits at its plain advance.
    const int ia = stbtt_FindGlyphIndex(&info_->info, static_cast<int>(a));
    const int ib = stbtt_FindGlyphIndex(&info_->info, static_cast<int>(b));
    if (ia == 0 || ib == 0) return 0;
    return stbtt_GetGlyphKernAdvance(&info_->info, ia, ib) * unitsToSize_;
}

// Draws from `face` but packs into this font's atlas. The advance is set before any early return,
// so spaces and left-out glyphs still move the pen.
Glyph Font::Bake(const Font& face, int index, float unitsToSize) {
    Glyph g;
    const auto& info = face.info_->info;
    const float scale = unitsToSize * kBakePixels;  // font units -> bake pixels
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &lsb);
    g.advance = advance * unitsToSize;
    if (stbtt_IsGlyphEmpty(&info, index)) return g;

    int w = 0, h = 0, xoff = 0, yoff = 0;
    // The outline lies at value 128 and the value changes by about 21.3 per pixel, so it reaches 0
    // at kPadding (6) pixels outside.
    const float distScale = 128.0f / kPadding;
    unsigned char* sdf = stbtt_GetGlyphSDF(&info, scale, index, kPadding, 128, distScale, &w, &h, &xoff, &yoff);
    if (!sdf) return g;
    // Glyphs fill shelves from left to right. At shelfX_ 2040 a glyph 20 wide would end past 2048,
    // so a new shelf starts below the tallest glyph of this one. The extra 1 keeps a free texel
    // between neighbours, so filtering does not mix them.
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
    atlas()->UpdateRegionR8(x, y, w, h, sdf);
    stbtt_FreeSDF(sdf, nullptr);

    const float inv = 1.0f / kBakePixels;
    g.drawable = true;
    // stb's offsets run downwards from the baseline, hence the sign change. With yoff -40 and h 52
    // the quad spans y from -0.25 to about 0.83, padding included.
    g.min = glm::vec2(xoff * inv, -(yoff + h) * inv);
    g.max = glm::vec2((xoff + w) * inv, -yoff * inv);
    g.uv = glm::vec4(static_cast<float>(x) / kAtlasSize, static_cast<float>(y) / kAtlasSize,
                     static_cast<float>(x + w) / kAtlasSize, static_cast<float>(y + h) / kAtlasSize);
    return g;
}

}  // namespace engine
