#include "lowpoly/LowPolyConverter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <fstream>
#include <set>

#include "lowpoly/MeshRefiner.h"
#include "lowpoly/PointSampler.h"
#include "lowpoly/PolygonCheck.h"
#include "lowpoly/PolygonRaster.h"
#include "puzzle/PolyColor.h"
#include "support/TestApp.h"
#include "support/TestPhotos.h"

using namespace lowpoly;

namespace {

// A photo stand-in with soft gradients, hard-edged discs and a stripe, at
// an odd size so the crop and scale run too.
RgbImage SyntheticPhoto(int w = 900, int h = 700) {
    RgbImage img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.Pixel(x, y);
            p[0] = static_cast<uint8_t>(40 + 150 * x / w);
            p[1] = static_cast<uint8_t>(90 + 100 * y / h);
            p[2] = 200;
            const double d1 = std::hypot(x - w * 0.35, y - h * 0.4), d2 = std::hypot(x - w * 0.7, y - h * 0.65);
            if (d1 < h * 0.2) p[0] = 230, p[1] = 60, p[2] = 40;
            if (d2 < h * 0.12) p[0] = 250, p[1] = 220, p[2] = 30;
            if (std::abs(y - x * 0.3 - h * 0.7) < 12) p[0] = p[1] = p[2] = 20;
        }
    return img;
}

double Compactness(const std::vector<DPoint>& poly) {
    double perimeter = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const DPoint& a = poly[i];
        const DPoint& b = poly[(i + 1) % poly.size()];
        perimeter += std::hypot(b.x - a.x, b.y - a.y);
    }
    return 4 * M_PI * std::abs(PolygonCheck::SignedArea(poly)) / (perimeter * perimeter);
}

class ConverterSizes : public ::testing::TestWithParam<int> {};

TEST_P(ConverterSizes, PiecesAreSimpleCompactAndTileThePicture) {
    ConvertOptions options;
    options.pieces = GetParam();
    const ConvertResult result = LowPolyConverter::Convert(SyntheticPhoto(), options);
    const LevelData& level = result.level;
    ASSERT_EQ(static_cast<int>(level.pieces.size()), options.pieces);
    EXPECT_EQ(level.size, (std::vector<int>{512, 512}));

    std::vector<uint8_t> cover(512 * 512, 0);
    std::set<size_t> vertexCounts;
    const double mean = 512.0 * 512.0 / options.pieces;
    int crumbs = 0;
    for (const LevelPiece& piece : level.pieces) {
        if (std::abs(PolygonCheck::SignedArea(piece.polygon)) < 0.05 * mean) ++crumbs;
        ASSERT_NE(level.Colour(piece.colorKey), nullptr) << piece.colorKey;
        ASSERT_TRUE(PolyColor::ParseHtml(*level.Colour(piece.colorKey)).has_value());
        ASSERT_TRUE(PolygonCheck::IsSimple(piece.polygon)) << PolygonCheck::Problem(piece.polygon);
        EXPECT_GT(Compactness(piece.polygon), 0.1) << LevelData::PathText(piece.polygon);
        vertexCounts.insert(piece.polygon.size());
        for (const DPoint& p : piece.polygon) {
            ASSERT_TRUE(p.x >= 0 && p.x <= 512 && p.y >= 0 && p.y <= 512);
            ASSERT_EQ(p.x, std::floor(p.x));
        }
        PolygonRaster::Fill(piece.polygon, 512, 512, [&](int y, int x0, int x1) {
            for (int x = x0; x < x1; ++x) ++cover[y * 512 + x];
        });
    }
    // Every pixel belongs to exactly one piece: no gap, no overlap.
    for (size_t i = 0; i < cover.size(); ++i) ASSERT_EQ(cover[i], 1) << "pixel " << i % 512 << "," << i / 512;
    // No crumbs too small to find on the board, bar the odd one whose joins
    // would all break an outline.
    EXPECT_LE(crumbs, options.pieces / 100) << "pieces under 5% of the mean size";
    // Joined triangles give pieces of several shapes.
    EXPECT_GE(vertexCounts.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Counts, ConverterSizes, ::testing::Values(30, 200, 1500, 3000));

TEST(Converter, TrianglesAreNotSlivers) {
    const RgbImage photo = SyntheticPhoto(512, 512);
    const SampleField field = PointSampler::Analyse(photo);
    for (int target : {40, 400, 2000}) {
        const auto d = MeshRefiner::Triangulate(512, 512, PointSampler::Sample(field, target, 5));
        int small = 0;
        for (const Triangle& t : d->triangles()) {
            const double least = MeshRefiner::MinAngle(d->points()[t.v[0]], d->points()[t.v[1]], d->points()[t.v[2]]);
            EXPECT_GT(least, 10.0);
            small += least < 20.0;
        }
        // The sampled points alone leave thin triangles where the spacing
        // changes fast; refinement must clear nearly all of them.
        EXPECT_LT(small, static_cast<int>(d->triangles().size()) / 50) << target << " points";
    }
}

TEST(Converter, EachPieceHasTheMeanColourOfItsPixels) {
    const RgbImage photo = SyntheticPhoto(512, 512);
    ConvertOptions options;
    options.pieces = 120;
    const LevelData level = LowPolyConverter::ConvertPicture(photo, options).level;
    for (const LevelPiece& piece : level.pieces) {
        double sum[3] = {0, 0, 0}, n = 0;
        PolygonRaster::Fill(piece.polygon, 512, 512, [&](int y, int x0, int x1) {
            for (int x = x0; x < x1; ++x)
                for (int k = 0; k < 3; ++k) sum[k] += photo.Pixel(x, y)[k];
            n += x1 - x0;
        });
        ASSERT_GT(n, 0);
        const glm::vec4 c = *PolyColor::ParseHtml(*level.Colour(piece.colorKey));
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(c[k] * 255.0, sum[k] / n, 0.51);
    }
}

TEST(Converter, UniformPhotoGivesOneColour) {
    RgbImage photo(300, 300);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x) photo.Pixel(x, y)[0] = 10, photo.Pixel(x, y)[1] = 200, photo.Pixel(x, y)[2] = 30;
    ConvertOptions options;
    options.pieces = 60;
    const LevelData level = LowPolyConverter::Convert(photo, options).level;
    EXPECT_EQ(level.pieces.size(), 60u);
    ASSERT_EQ(level.palette.size(), 1u);
    EXPECT_EQ(level.palette[0].second, "0ac81e");
}

TEST(Converter, SameSeedSamePicture) {
    const RgbImage photo = SyntheticPhoto();
    ConvertOptions options;
    options.pieces = 150;
    const std::string first = LowPolyConverter::Convert(photo, options).level.ToJson();
    EXPECT_EQ(LowPolyConverter::Convert(photo, options).level.ToJson(), first);
    options.seed = 2;
    EXPECT_NE(LowPolyConverter::Convert(photo, options).level.ToJson(), first);
}

TEST(Converter, TallPictureAndCropRegion) {
    ConvertOptions options;
    options.pieces = 100;
    options.height = 640;
    options.crop = std::array<double, 4>{0.1, 0.0, 0.6, 1.0};
    const LevelData level = LowPolyConverter::Convert(SyntheticPhoto(), options).level;
    EXPECT_EQ(level.size, (std::vector<int>{512, 640}));
    double area = 0;
    for (const LevelPiece& p : level.pieces) area += std::abs(PolygonCheck::SignedArea(p.polygon));
    EXPECT_DOUBLE_EQ(area, 512.0 * 640.0);
}

TEST(Converter, RejectsOptionsOutOfRange) {
    const RgbImage photo = SyntheticPhoto(100, 100);
    ConvertOptions options;
    for (int pieces : {0, 29, 3001}) {
        options.pieces = pieces;
        EXPECT_THROW(LowPolyConverter::Convert(photo, options), std::invalid_argument) << pieces;
    }
    options.pieces = 50;
    const double nan = std::nan("");
    // Not a number passes no range: each of these would otherwise reach the resize.
    const std::array<double, 4> crops[] = {
        {0.5, 0.5, 0.6, 0.2}, {nan, 0, 1, 1}, {0, nan, 1, 1}, {0, 0, nan, 1}, {0, 0, 1, INFINITY}};
    for (const auto& crop : crops) {
        options.crop = crop;
        EXPECT_THROW(LowPolyConverter::Convert(photo, options), std::invalid_argument) << crop[0] << "," << crop[2];
    }
    options.crop.reset();
    for (ConvertOptions::Focus focus : {ConvertOptions::Focus{nan, 0.5, 1}, ConvertOptions::Focus{0.5, 0.5, nan}}) {
        options.focus = focus;
        EXPECT_THROW(LowPolyConverter::Convert(photo, options), std::invalid_argument);
    }
    options.focus.reset();
    for (float detail : {std::nanf(""), -0.1f, 2.0f}) {
        options.detail = detail;
        EXPECT_THROW(LowPolyConverter::Convert(photo, options), std::invalid_argument) << detail;
    }
    EXPECT_THROW(LowPolyConverter::Convert(RgbImage(), ConvertOptions{}), std::invalid_argument);
}

// A photo whose header claims more than the pixel cap is refused before its pixels are decoded.
TEST(Converter, PhotosAboveThePixelCapAreRefusedFromTheirHeader) {
    auto png = [](uint32_t w, uint32_t h) {
        std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
        for (uint32_t v : {w, h})
            for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<uint8_t>(v >> shift));
        for (uint8_t v : {8, 0, 0, 0, 0}) b.push_back(v);  // 8-bit grey
        for (int i = 0; i < 4; ++i) b.push_back(0);       // CRC, not checked by the reader
        return b;
    };
    try {
        RgbImage::Decode(png(26000, 26000));
        ADD_FAILURE() << "decoded";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("26000x26000 pixels"), std::string::npos) << e.what();
    }
    testsupport::TempDir dir;
    const auto big = png(9000, 8000);
    const std::string path = dir.str() + "/big.png";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(big.data()), big.size());
    EXPECT_THROW(RgbImage::Load(path), std::runtime_error);
    // A file whose header gives no size is refused too: a TGA (no signature, so stray bytes read as
    // one) and plain noise.
    std::vector<uint8_t> tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 24, 0};
    tga.resize(tga.size() + 2 * 2 * 3, 0x7f);
    EXPECT_THROW(RgbImage::Decode(tga), std::runtime_error);
    EXPECT_THROW(RgbImage::Decode(std::vector<uint8_t>(64, 0x18)), std::runtime_error);
    // A chunk that claims more bytes than the file holds (2 GB here) is refused before stb makes
    // room for it.
    std::vector<uint8_t> claimsMore = SyntheticPhoto(4, 4).EncodePng();
    const auto idat = std::search(claimsMore.begin(), claimsMore.end(), std::begin("IDAT"), std::end("IDAT") - 1);
    ASSERT_NE(idat, claimsMore.end());
    *(idat - 4) = 0x7f;
    EXPECT_THROW(RgbImage::Decode(claimsMore), std::runtime_error);
    // A JPEG whose code table declares more codes than fit (stb would write past the table).
    const auto jpeg = testsupport::EncodePhoto(testsupport::MakePhoto(40, 30), testsupport::PhotoFormat::Jpeg);
    EXPECT_EQ(RgbImage::Decode(jpeg).width(), 40);
    EXPECT_THROW(RgbImage::Decode(testsupport::WithOverfullHuffmanTable(jpeg)), std::runtime_error);
    // Within the cap the header passes and a photo decodes as before.
    const RgbImage small = SyntheticPhoto(64, 48);
    EXPECT_EQ(RgbImage::Decode(small.EncodePng()).width(), 64);
}

}  // namespace
