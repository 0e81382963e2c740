// Characters the main font lacks come from its fallback fonts: Japanese, Korean and Chinese text
// drawn with the CJK faces the build cuts down to the string tables' characters.
#include <gtest/gtest.h>

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

#include "RenderFixture.h"
#include "engine/render/Font.h"
#include "engine/render/TextMesh.h"

namespace {

using namespace engine;

std::shared_ptr<Font> Latin() { return Font::LoadFile(std::string(POLY_ASSET_DIR_SOURCE) + "/Fonts/DejaVuSans.ttf"); }
std::shared_ptr<Font> Cjk(const std::string& code) {
    return Font::LoadFile(std::string(POLY_ASSET_DIR_BUILT) + "/Fonts/NotoSansCJK-" + code + ".ttf");
}

constexpr char32_t kSun = U'日';  // in every CJK face: each carries the language names ("日本語")

TEST(FontFallback, AMissingCharacterComesFromTheFirstFallbackThatHasIt) {
    auto font = Latin();
    const Glyph latinA = font->GetGlyph(U'A');
    ASSERT_FALSE(font->HasGlyph(kSun));
    auto ja = Cjk("ja"), ko = Cjk("ko");
    ASSERT_TRUE(ja->HasGlyph(kSun));
    ASSERT_FALSE(ja->HasGlyph(U'요'));  // Korean text, not a language name
    font->SetFallbacks({ja, ko});

    const Glyph& sun = font->GetGlyph(kSun);
    EXPECT_TRUE(sun.drawable);
    // A full-width character is one em wide, the main font's em, and sits on its baseline.
    const float em = 2048.0f / (1901 + 483);  // DejaVu's em in size units
    EXPECT_NEAR(sun.advance, em, 0.01f);
    EXPECT_LT(sun.min.y, 0.0f);
    EXPECT_GT(sun.max.y, 0.5f);
    EXPECT_LE(sun.max.y, font->ascent() + 0.05f);
    // Hangul is not in the Japanese face: the next fallback draws it.
    EXPECT_TRUE(font->GetGlyph(U'요').drawable);
    // The main font's own characters stay its own.
    EXPECT_EQ(font->GetGlyph(U'A').uv, latinA.uv);
    EXPECT_EQ(font->GetGlyph(U'A').advance, latinA.advance);
    EXPECT_EQ(font->Kerning(U'A', kSun), 0.0f);
}

TEST(FontFallback, TheFallbackOrderDecidesAndEarlierGlyphsStayInTheAtlas) {
    auto font = Latin();
    auto ja = Cjk("ja"), zh = Cjk("zh-Hans");
    font->SetFallbacks({ja, zh});
    const glm::vec4 fromJa = font->GetGlyph(kSun).uv;
    font->SetFallbacks({zh, ja});
    const glm::vec4 fromZh = font->GetGlyph(kSun).uv;
    EXPECT_NE(fromZh, fromJa) << "the Chinese face's glyph is a glyph of its own";
    // Back to the first order: the glyph baked then is found again, not baked a second time.
    font->SetFallbacks({ja, zh});
    EXPECT_EQ(font->GetGlyph(kSun).uv, fromJa);
    // A font never falls back on itself, and empty entries are ignored.
    font->SetFallbacks({font, nullptr, ja});
    EXPECT_EQ(font->fallbacks().size(), 1u);
}

TEST_F(RenderTest, ACharacterFromAFallbackFontIsDrawn) {
    auto font = Latin();
    font->SetFallbacks({Cjk("ja")});
    auto* go = GameObject::Create("Label");
    go->transform()->SetPosition({100, 80, 0});
    auto* text = go->AddComponent<TextMesh>();
    text->SetFont(font);
    text->SetText("日");
    text->SetFontSize(1200);
    text->SetColor({0, 0, 0, 1});
    Image img = Draw();
    ASSERT_EQ(text->layout().quads.size(), 1u);
    const glm::vec2 lo = text->layout().quads[0].min + glm::vec2(100, 80);
    const glm::vec2 hi = text->layout().quads[0].max + glm::vec2(100, 80);
    // 日 is a box split by a bar across its middle: dark along the middle row, light in the two
    // cells above and below it (the main font's empty box for a missing character has no bar).
    const int cx = int((lo.x + hi.x) / 2), cy = int((lo.y + hi.y) / 2);
    int barDark = 0;
    for (int y = cy - 6; y <= cy + 6; ++y) barDark += img.GetPixel(cx, y).r < 100;
    EXPECT_GT(barDark, 0) << "the middle bar";
    const int cellTop = int(lo.y + (hi.y - lo.y) * 0.72f), cellBottom = int(lo.y + (hi.y - lo.y) * 0.3f);
    EXPECT_GT(img.GetPixel(cx, cellTop).r, 200);
    EXPECT_GT(img.GetPixel(cx, cellBottom).r, 200);
    // Its sides are drawn.
    int sideDark = 0;
    for (int x = int(lo.x); x < cx; ++x) sideDark += img.GetPixel(x, cellTop).r < 100;
    EXPECT_GT(sideDark, 0) << "the left side";
}

// The ink of a character as the atlas draws it against the ink of its outline filled by the font
// rasteriser: curves the distance-field baker cannot follow would leave strokes out.
TEST_F(RenderTest, ACurvedCharacterFromAFallbackFontDrawsAsMuchInkAsItsOutline) {
    const std::string path = std::string(POLY_ASSET_DIR_BUILT) + "/Fonts/NotoSansCJK-ja.ttf";
    auto font = Latin();
    font->SetFallbacks({Font::LoadFile(path)});
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    ASSERT_TRUE(stbtt_InitFont(&info, bytes.data(), 0));
    for (const auto& [text, ch] : {std::pair{"の", U'の'}, std::pair{"年", U'年'}}) {
        auto* go = GameObject::Create("Label");
        go->transform()->SetPosition({100, 80, 0});
        auto* mesh = go->AddComponent<TextMesh>();
        mesh->SetFont(font);
        mesh->SetText(text);
        mesh->SetFontSize(1200);  // 120 size units
        mesh->SetColor({0, 0, 0, 1});
        Image img = Draw();
        int drawn = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) drawn += img.GetPixel(x, y).r < 128;
        // The same em in pixels: the main font's em at 120 size units.
        const float em = 120.0f * 2048.0f / (1901 + 483);
        int w = 0, h = 0;
        unsigned char* bitmap = stbtt_GetCodepointBitmap(&info, 0, stbtt_ScaleForMappingEmToPixels(&info, em),
                                                         static_cast<int>(ch), &w, &h, nullptr, nullptr);
        int outline = 0;
        for (int i = 0; i < w * h; ++i) outline += bitmap[i] >= 128;
        stbtt_FreeBitmap(bitmap, nullptr);
        ASSERT_GT(outline, 500) << text;
        EXPECT_NEAR(drawn, outline, outline * 0.15) << text;
        DestroyImmediate(go);
    }
}

}  // namespace
