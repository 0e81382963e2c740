/*
 * Pins down the colour helpers: HTML hex text to and from float channels between 0 and 1, RGB to
 * and from Lab, and the dark test and grey conversion that rest on lightness. Conversions are
 * checked against fixed values as well as by round trip, since a round trip alone would pass if
 * both directions shared one mistake.
 */
#include "puzzle/PolyColor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// For a text that must be rejected, ok is false and expected is left empty, because the loop moves
// on before reading it.
struct ParseCase {
    const char* text;
    bool ok;
    glm::vec4 expected;
};

TEST(PolyColor, ParsesEveryHtmlForm) {
    // Short forms double each digit, so the 8 in f008 becomes 0x88, which is 136, and alpha is
    // 136/255. Without alpha digits the colour is opaque. Spaces around the text are accepted, a
    // leading # is not.
    const ParseCase cases[] = {
        {"fff", true, {1, 1, 1, 1}},
        {"000", true, {0, 0, 0, 1}},
        {"f008", true, {1, 0, 0, 136 / 255.0f}},
        {"336699", true, {0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1}},
        {"FF000080", true, {1, 0, 0, 128 / 255.0f}},
        {" 00ff00 ", true, {0, 1, 0, 1}},
        {"#ffffff", false, {}},
        {"ff", false, {}},
        {"fffff", false, {}},
        {"gg0000", false, {}},
        {"", false, {}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = PolyColor::ParseHtml(c.text);
        // This has to be an ASSERT: going on after a mismatch could dereference an empty optional
        // below.
        ASSERT_EQ(parsed.has_value(), c.ok);
        if (!c.ok) continue;
        for (int k = 0; k < 4; ++k) EXPECT_NEAR((*parsed)[k], c.expected[k], 1e-6f);
    }
}

TEST(PolyColor, HtmlTextRoundTrips) {
    // 0.5 times 255 is 127.5, which must round up to 128, hex 80. An alpha of 1 is left out of the
    // text, giving six digits instead of eight.
    EXPECT_EQ(PolyColor::ToHtml({1, 0, 0.5f, 1}), "ff0080");
    EXPECT_EQ(PolyColor::ToHtml({0, 0, 0, 128 / 255.0f}), "00000080");
    for (const char* text : {"0a1b2c", "ffffff", "12345678"}) EXPECT_EQ(PolyColor::ToHtml(*PolyColor::ParseHtml(text)), text);
}

TEST(PolyColor, LabMatchesReferenceValues) {
    struct LabCase {
        glm::vec3 rgb, lab;
    };
    // Reference values of the sRGB / D65 conversion.
    const LabCase cases[] = {
        {{1, 1, 1}, {100, 0, 0}},
        {{0, 0, 0}, {0, 0, 0}},
        {{1, 0, 0}, {53.24f, 80.09f, 67.20f}},
        {{0, 0, 1}, {32.30f, 79.19f, -107.86f}},
        {{0.5f, 0.5f, 0.5f}, {53.39f, 0, 0}},
    };
    for (const LabCase& c : cases) {
        const glm::vec3 lab = PolyColor::RgbToLab(c.rgb);
        EXPECT_NEAR(lab.x, c.lab.x, 0.1f);
        EXPECT_NEAR(lab.y, c.lab.y, 0.6f);
        EXPECT_NEAR(lab.z, c.lab.z, 0.6f);
    }
}

TEST(PolyColor, LabRoundTripsInsideTheGamut) {
    // The fixed seed gives the same 200 colours on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(0, 1);
    for (int i = 0; i < 200; ++i) {
        const glm::vec3 rgb(unit(rng), unit(rng), unit(rng));
        const glm::vec3 back = PolyColor::LabToRgb(PolyColor::RgbToLab(rgb));
        for (int k = 0; k < 3; ++k) ASSERT_NEAR(back[k], rgb[k], 2e-3f) << rgb.r << "," << rgb.g << "," << rgb.b;
    }
}

TEST(PolyColor, DarkColoursByLightness) {
    EXPECT_TRUE(PolyColor::IsDarkColor({0, 0, 0, 1}));
    EXPECT_TRUE(PolyColor::IsDarkColor({0, 0, 1, 1}));       // L* 32
    // This grey has L* of about 49.4 and the 0.48 grey below about 51.4, so the pair brackets the
    // limit of 50 closely.
    EXPECT_TRUE(PolyColor::IsDarkColor({0.46f, 0.46f, 0.46f, 1}));  // L* just under 50
    EXPECT_FALSE(PolyColor::IsDarkColor({0.48f, 0.48f, 0.48f, 1}));
    EXPECT_FALSE(PolyColor::IsDarkColor({1, 1, 0, 1}));
    EXPECT_FALSE(PolyColor::IsDarkColor({1, 0, 0, 1}));      // L* 53
}

TEST(PolyColor, GrayKeepsLightnessAndAlpha) {
    // The second argument becomes the alpha of the result, replacing the 1 passed in with the
    // colour.
    const glm::vec4 red = PolyColor::ToGray({1, 0, 0, 1}, 0.25f);
    EXPECT_FLOAT_EQ(red.r, red.g);
    EXPECT_FLOAT_EQ(red.g, red.b);
    EXPECT_FLOAT_EQ(red.a, 0.25f);
    EXPECT_NEAR(PolyColor::Lightness(red), 53.24f, 0.2f);
    EXPECT_NEAR(red.r, 0.498f, 0.005f);
    // A neutral colour is its own grey.
    const glm::vec4 grey = PolyColor::ToGray({0.3f, 0.3f, 0.3f, 1}, 1);
    EXPECT_NEAR(grey.r, 0.3f, 2e-3f);
    // Darker colours give darker greys.
    EXPECT_LT(PolyColor::ToGray({0, 0, 1, 1}, 1).r, PolyColor::ToGray({0, 1, 0, 1}, 1).r);
}

}  // namespace
