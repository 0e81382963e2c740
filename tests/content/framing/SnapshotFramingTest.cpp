// The grey thumbnail of a shipped picture is framed as the board's own
// snapshot frames the picture: the board, opened on the real picture with its
// real thumbnail as grey image, is photographed untouched and finished, and
// well inside every wide piece the photographs must show the piece's grey
// (from the thumbnail) and its colour (from the board's own fill).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "lowpoly/LevelData.h"
#include "lowpoly/ThumbnailRenderer.h"
#include "puzzle/PolyColor.h"
#include "puzzle/play/PlayFixture.h"

namespace {

namespace fs = std::filesystem;

fs::path ShippedAssets() {
    if (const char* source = std::getenv("POLY_SOURCE_DIR")) return fs::path(source) / "assets";
    return fs::path(POLY_ASSET_DIR_SOURCE);
}

double SegmentDistance(const lowpoly::DPoint& p, const lowpoly::DPoint& a, const lowpoly::DPoint& b) {
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    const double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

// Points well inside the pieces (at least 4 units from any outline), in
// picture units, with the piece they lie in.
struct Probe {
    lowpoly::DPoint at;
    size_t piece;
};
std::vector<Probe> InnerPoints(const lowpoly::LevelData& level) {
    std::vector<Probe> probes;
    for (size_t i = 0; i < level.pieces.size(); ++i) {
        const auto& outline = level.pieces[i].polygon;
        // The vertex mean is inside for the compact pieces the converter makes;
        // the distance test drops any piece where it is not well inside.
        lowpoly::DPoint c{0, 0};
        for (const auto& p : outline) c.x += p.x / outline.size(), c.y += p.y / outline.size();
        double clearance = 1e9;
        for (size_t k = 0; k < outline.size(); ++k)
            clearance = std::min(clearance, SegmentDistance(c, outline[k], outline[(k + 1) % outline.size()]));
        if (clearance < 4) continue;
        // Inside test by crossing count.
        bool inside = false;
        for (size_t k = 0, j = outline.size() - 1; k < outline.size(); j = k++) {
            const auto &a = outline[k], &b = outline[j];
            if ((a.y > c.y) != (b.y > c.y) && c.x < (b.x - a.x) * (c.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        if (inside) probes.push_back({c, i});
    }
    return probes;
}

class SnapshotFraming : public playtest::PlayTest {
protected:
    // The board's snapshot of the open picture, as 8-bit rows from the top.
    engine::Image Snapshot() {
        bool called = false;
        board()->StartRoutine(board()->TakeScreenshot([&](const engine::Image&) { called = true; }));
        Frames(2);
        EXPECT_TRUE(called);
        return engine::Image::LoadFile(data.str() + "/U" + name + ".png");
    }
    // Pixel at picture point p of a snapshot: the snapshot's square is the picture's.
    static glm::ivec3 At(const engine::Image& image, const lowpoly::DPoint& p) { return At(image, int(p.x), int(p.y)); }
    static glm::ivec3 At(const engine::Image& image, int x, int row) {
        const glm::u8vec4 c = image.GetPixel(x, image.height() - 1 - row);
        return {c.r, c.g, c.b};
    }

    const std::string name = "coffee";
};

TEST_F(SnapshotFraming, UntouchedBoardShowsTheGreyThumbnailAndAFinishedOneThePictureInPlace) {
    UseGL();
    const fs::path shipped = ShippedAssets();
    fs::create_directories(assets.path() / "Textures" / "gray");
    fs::copy_file(shipped / "Level" / "json" / (name + ".json"), assets.path() / "Level" / "json" / (name + ".json"));
    fs::copy_file(shipped / "Textures" / "gray" / (name + ".png"), assets.path() / "Textures" / "gray" / (name + ".png"));
    const lowpoly::LevelData level = lowpoly::LevelData::Load((shipped / "Level" / "json" / (name + ".json")).string());
    const std::vector<Probe> probes = InnerPoints(level);
    ASSERT_GT(probes.size() * 2, level.pieces.size());

    Open(name);
    const engine::Image untouched = Snapshot();
    ASSERT_EQ(untouched.width(), 512);
    ASSERT_EQ(untouched.height(), 512);
    // Untouched, the board shows its grey image under the outlines: each
    // piece's place must show that piece's grey.
    int greyMisses = 0;
    for (const Probe& probe : probes) {
        const glm::vec4 colour = *PolyColor::ParseHtml(*level.Colour(level.pieces[probe.piece].colorKey));
        const int want = static_cast<int>(std::lround(PolyColor::ToGray(colour, 1).r * 255));
        const glm::ivec3 got = At(untouched, probe.at);
        if (glm::any(glm::greaterThan(glm::abs(got - glm::ivec3(want)), glm::ivec3(6)))) ++greyMisses;
    }
    // A stray inner point may sit under a corner of a neighbour's outline;
    // more than one in fifty is a framing fault.
    const size_t allowed = probes.size() / 50;
    EXPECT_LE(static_cast<size_t>(greyMisses), allowed) << "of " << probes.size() << " inner points";

    board()->AutoComplete();
    Seconds(3);
    const engine::Image finished = Snapshot();
    int colourMisses = 0;
    for (const Probe& probe : probes) {
        const glm::vec4 colour = *PolyColor::ParseHtml(*level.Colour(level.pieces[probe.piece].colorKey));
        const glm::ivec3 want(std::lround(colour.r * 255), std::lround(colour.g * 255), std::lround(colour.b * 255));
        const glm::ivec3 got = At(finished, probe.at);
        if (glm::any(glm::greaterThan(glm::abs(got - want), glm::ivec3(6)))) ++colourMisses;
    }
    EXPECT_LE(static_cast<size_t>(colourMisses), allowed) << "of " << probes.size() << " inner points";

    // Its edge rows show the picture's own edge, as the software rendition of the picture does,
    // not a strip of the board around it.
    const lowpoly::RgbImage rendition = lowpoly::ThumbnailRenderer::Colour(level, 512, 512);
    for (int row : {0, 1, 510, 511}) {
        int edgeMisses = 0;
        for (int x = 4; x < 512; x += 8) {
            const uint8_t* want = rendition.Pixel(x, row);
            if (glm::any(glm::greaterThan(glm::abs(At(finished, x, row) - glm::ivec3(want[0], want[1], want[2])),
                                          glm::ivec3(24))))
                ++edgeMisses;
        }
        EXPECT_LE(edgeMisses, 6) << "row " << row << " of 64 points";
    }
}

}  // namespace
