#pragma once
// A TrueType font rendered through a glyph atlas of signed-distance glyphs (stb_truetype), so
// one atlas serves every text size crisply, from small interface text to large board labels.
// Glyphs are added to the atlas the first time they are asked for.
//
// A character the font lacks is taken from its fallback fonts, in their order (a font for
// Japanese, Korean or Chinese beside a Latin and Cyrillic one), drawn at the same em size on the
// same baseline into this font's atlas, so a line mixes them freely.
//
// Metrics are in "size units": a font drawn at size S has ascent + descent = S.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

struct Glyph {
    bool drawable = false;   // false for spaces and glyphs the atlas had no room for
    glm::vec2 min{0}, max{0};  // quad corners relative to the pen on the baseline, y up, size 1
    glm::vec4 uv{0};           // u0, v0 (at the top edge), u1, v1 (at the bottom edge)
    float advance = 0;         // pen advance at size 1
};

class Font {
public:
    // Throws std::runtime_error when the file is missing or not a TrueType font.
    static std::shared_ptr<Font> LoadFile(const std::string& path);
    static std::shared_ptr<Font> FromBytes(std::vector<uint8_t> ttf);
    // The shipped font (Fonts/DejaVuSans.ttf under the asset folder); loaded on first use.
    static const std::shared_ptr<Font>& Default();
    // Where Default() looks first (the app sets it from its --assets folder).
    static void SetDefaultPath(std::string path);

    ~Font();

    // The fonts asked, in this order, for a character this one lacks. Setting a new order takes
    // effect for the next glyph asked for; glyphs already in the atlas stay valid.
    void SetFallbacks(std::vector<std::shared_ptr<Font>> fallbacks);
    const std::vector<std::shared_ptr<Font>>& fallbacks() const { return fallbacks_; }
    // True when this font itself (not a fallback) has a glyph for the character.
    bool HasGlyph(char32_t codepoint) const;

    const Glyph& GetGlyph(char32_t codepoint);
    float Kerning(char32_t a, char32_t b) const;  // at size 1
    float ascent() const { return ascent_; }      // at size 1, above the baseline
    float descent() const { return descent_; }    // at size 1, below the baseline (positive)
    float lineGap() const { return lineGap_; }
    float lineHeight() const { return ascent_ + descent_ + lineGap_; }

    // The atlas (single channel); grows no further than 2048 x 2048.
    // Made on first use: a font used only as a fallback never holds one.
    const std::shared_ptr<Texture>& atlas() const;
    // Distance range of the signed-distance glyphs in atlas pixels (the text shader needs it).
    static constexpr float kBakePixels = 48.0f;
    static constexpr int kPadding = 6;

private:
    Font() = default;
    // Bakes glyph `index` of `face` (this font or a fallback) with `unitsToSize` (font units to
    // size units of this font).
    Glyph Bake(const Font& face, int index, float unitsToSize);

    std::vector<uint8_t> data_;
    struct Info;
    std::unique_ptr<Info> info_;
    uint32_t serial_ = 0;      // tells the faces apart in the glyph cache
    float unitsPerEm_ = 1;
    float unitsToSize_ = 1;    // font units -> size units
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    mutable std::shared_ptr<Texture> atlas_;
    std::vector<std::shared_ptr<Font>> fallbacks_;
    // Baked glyphs by face and character; the character's glyph in the current fallback order.
    std::unordered_map<uint64_t, Glyph> baked_;
    std::unordered_map<char32_t, const Glyph*> glyphs_;
    int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
};

}  // namespace engine
