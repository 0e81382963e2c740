/*
 * Renders a small two-colour level and compares single pixels with values worked out from the same
 * colours, covering framing, outlines, PNG encoding and unknown colour keys. Exact comparison
 * works because the samples lie in flat areas or right beside the split.
 */
#include "lowpoly/ThumbnailRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "puzzle/PolyColor.h"

using namespace lowpoly;

namespace {

LevelData TwoPieces() {
    // Left half red, right half blue, split at x = 256.
    LevelData level;
    // At 512 by 512 and scale 1, one level unit is one pixel, so level coordinates can be used
    // directly as pixel positions.
    level.size = {512, 512};
    level.palette = {{"r", "ff0000"}, {"b", "0000ff"}};
    level.pieces = {{"r", {{0, 0}, {256, 0}, {256, 512}, {0, 512}}}, {"b", {{256, 0}, {512, 0}, {512, 512}, {256, 512}}}};
    return level;
}

TEST(Thumbnail, GrayIsFramedLikeTheBoardSnapshot) {
    RenderStyle style;
    style.gray = true;
    // With outlines on, the shared edge would darken the pixels beside the split, and columns 255
    // and 256 could not be compared with the plain fills.
    style.outlines = false;
    const RgbImage img = ThumbnailRenderer::Render(TwoPieces(), 512, 512, 1.0, 0.0, 0.0, style);
    ASSERT_EQ(img.width(), 512);
    ASSERT_EQ(img.height(), 512);
    const int red = static_cast<int>(std::lround(PolyColor::ToGray({1, 0, 0, 1}, 1).r * 255));
    const int blue = static_cast<int>(std::lround(PolyColor::ToGray({0, 0, 1, 1}, 1).r * 255));
    EXPECT_EQ(img.Pixel(400, 200)[0], blue);
    EXPECT_EQ(img.Pixel(400, 200)[1], blue);
    EXPECT_EQ(img.Pixel(255, 200)[0], red);
    EXPECT_EQ(img.Pixel(256, 200)[0], blue);
    EXPECT_TRUE(img.IsGray());
    // The grey thumbnail's square is the picture's own, as the board's snapshot is: no strip of
    // background along its top.
    EXPECT_EQ(ThumbnailRenderer::Gray(TwoPieces()).Pixel(100, 2)[0], red);
}

TEST(Thumbnail, GrayThumbnailDrawsOutlinesAndEncodesAsGreyPng) {
    const RgbImage img = ThumbnailRenderer::Gray(TwoPieces());
    const int blue = static_cast<int>(std::lround(PolyColor::ToGray({0, 0, 1, 1}, 1).r * 255));
    EXPECT_LT(img.Pixel(256, 200)[0], blue);  // the outline on the shared edge is darker than the piece
    const std::vector<uint8_t> png = img.EncodePng();
    const RgbImage back = RgbImage::Decode(png);
    ASSERT_EQ(back.width(), 512);
    // PNG is lossless, so the decoded pixels must equal the rendered ones byte for byte.
    EXPECT_EQ(back.data(), img.data());
}

TEST(Thumbnail, ColourRenditionCoversTheRequestedSize) {
    // The level is square but the request is three times as wide as it is high; samples near both
    // ends show that the picture reaches across the full width.
    const RgbImage img = ThumbnailRenderer::Colour(TwoPieces(), 300, 100);
    ASSERT_EQ(img.width(), 300);
    ASSERT_EQ(img.height(), 100);
    EXPECT_EQ(img.Pixel(10, 50)[0], 255);
    EXPECT_EQ(img.Pixel(290, 50)[2], 255);
}

TEST(Thumbnail, UnknownColourKeyIsAnError) {
    LevelData level = TwoPieces();
    level.pieces[1].colorKey = "x";
    EXPECT_THROW(ThumbnailRenderer::Gray(level), std::runtime_error);
}

}  // namespace
