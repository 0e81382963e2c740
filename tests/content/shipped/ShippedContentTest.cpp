// Checks the content that ships with the game: every picture can be played,
// every thumbnail exists, and every catalogue row points at something real.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "catalog/DataCsvReader.h"
#include "engine/render/Triangulate.h"
#include "lowpoly/PolygonCheck.h"
#include "lowpoly/PolygonRaster.h"
#include "lowpoly/RgbImage.h"
#include "puzzle/PolyColor.h"
#include "puzzle/PolyData.h"

namespace fs = std::filesystem;

namespace {

fs::path AssetRoot() {
    if (const char* source = std::getenv("POLY_SOURCE_DIR")) return fs::path(source) / "assets";
    return fs::path(POLY_ASSET_DIR_SOURCE);
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

using Rows = std::vector<std::vector<std::string>>;

// The rows of every CSV file whose name starts with `kind`, header skipped,
// split the way the game splits them.
Rows ReadKind(const std::string& kind) {
    Rows rows;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(AssetRoot() / "CSV"))
        if (entry.path().extension() == ".csv" && entry.path().filename().string().rfind(kind, 0) == 0)
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::vector<std::string> lines = DataCsvReader::SplitLines(ReadFile(file));
        for (size_t i = 1; i < lines.size(); ++i)
            if (!lines[i].empty()) rows.push_back(DataCsvReader::SplitFields(lines[i]));
    }
    return rows;
}

std::vector<std::string> SplitBar(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream s(text);
    std::string part;
    while (std::getline(s, part, '|')) out.push_back(part);
    return out;
}

std::set<std::string> LevelNames() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(AssetRoot() / "Level" / "json"))
        if (entry.path().extension() == ".json") names.insert(entry.path().stem().string());
    return names;
}

lowpoly::RgbImage LoadPng(const fs::path& path) {
    if (!fs::exists(path)) return {};
    const std::string bytes = ReadFile(path);
    return lowpoly::RgbImage::Decode(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

double SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 d = b - a;
    const float len2 = glm::dot(d, d);
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, d) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(a + t * d - p);
}

// The fill the board builds for a piece: its triangles must cover the whole
// outline. Returns the centroid of the largest triangle, a point well inside
// the piece, and how far it lies from the outline.
struct Fill {
    double area = 0;
    glm::vec2 inside{0};
    double clearance = 0;
};
Fill BuildFill(const std::vector<glm::vec2>& outline) {
    Fill fill;
    const std::vector<uint32_t> indices = engine::Triangulate(outline);
    double largest = -1;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const glm::vec2 a = outline[indices[t]], b = outline[indices[t + 1]], c = outline[indices[t + 2]];
        const double area = std::abs(static_cast<double>((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y))) / 2;
        fill.area += area;
        if (area > largest) {
            largest = area;
            fill.inside = (a + b + c) / 3.0f;
        }
    }
    fill.clearance = std::numeric_limits<double>::max();
    for (size_t i = 0; i < outline.size(); ++i)
        fill.clearance = std::min(fill.clearance, SegmentDistance(fill.inside, outline[i], outline[(i + 1) % outline.size()]));
    return fill;
}

// The manifest's rows by picture id: id, kind, package, path, focus, pieces, seed, category, ...
std::map<std::string, std::vector<std::string>> ManifestRows() {
    std::map<std::string, std::vector<std::string>> rows;
    std::stringstream lines(ReadFile(AssetRoot().parent_path() / "tools" / "lowpoly" / "content" / "manifest.tsv"));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::stringstream fields(line);
        for (std::string field; std::getline(fields, field, '\t');) f.push_back(field);
        if (!f.empty()) rows[f[0]] = f;
    }
    return rows;
}

constexpr const char* kDrawings = "openclipart-svg";

// Pixels of a 1024 x 1024 raster of the picture (two per unit) covered by more than one
// piece, and covered at all. Pieces that share an edge cover each pixel centre on it once;
// outlines rounded to the level file's tenths of a unit may cover a seam pixel twice here and
// there, which is why only patches count.
struct Coverage {
    int covered = 0;
    int twice = 0;
};
Coverage CoverPixels(const PolyData& data) {
    constexpr int kGrid = 1024;
    std::vector<uint8_t> cover(kGrid * kGrid, 0);
    Coverage c;
    for (int i = 0; i < data.pieceCount(); ++i) {
        std::vector<lowpoly::DPoint> outline;
        for (const glm::vec2& p : PolyData::ParsePath(data.path[i]).points) outline.push_back({p.x, p.y});
        lowpoly::PolygonRaster::Fill(outline, kGrid, kGrid, [&](int y, int x0, int x1) {
            for (int x = x0; x < x1; ++x) {
                uint8_t& n = cover[y * kGrid + x];
                if (n == 0) ++c.covered;
                if (n < 255) ++n;
            }
        }, kGrid / 512.0);
    }
    // A pixel covered twice counts only inside a patch of them: a seam is one pixel wide.
    for (int y = 1; y + 1 < kGrid; ++y)
        for (int x = 1; x + 1 < kGrid; ++x) {
            const int i = y * kGrid + x;
            if (cover[i] >= 2 && cover[i - 1] >= 2 && cover[i + 1] >= 2 && cover[i - kGrid] >= 2 && cover[i + kGrid] >= 2)
                ++c.twice;
        }
    return c;
}

// One picture: parses, every piece has a known colour and a simple outline
// inside the picture whose fill builds completely, no two pieces overlap, a
// photo's pieces cover the picture and a drawing's lie inside its margin with
// the piece count it was made for, and the grey thumbnail is there and shows
// this picture's pieces in their grey where the board's snapshot would show
// them. A failure ends the check of this picture only.
void CheckPicture(const std::string& name, const std::vector<std::string>& made, std::vector<int>& sizes) {
    SCOPED_TRACE(name);
    ASSERT_GE(made.size(), 6u) << "not in the manifest";
    const bool drawing = made[2] == kDrawings;
    const lowpoly::RgbImage thumbnail = LoadPng(AssetRoot() / "Textures" / "gray" / (name + ".png"));
    ASSERT_EQ(thumbnail.width(), 512) << "grey thumbnail";
    ASSERT_EQ(thumbnail.height(), 512) << "grey thumbnail";
    EXPECT_TRUE(thumbnail.IsGray());
    const PolyData data = PolyData::FromJson(ReadFile(AssetRoot() / "Level" / "json" / (name + ".json")));
    ASSERT_GE(data.pieceCount(), 30);
    ASSERT_LE(data.pieceCount(), 3000);
    ASSERT_EQ(data.size.size(), 2u);
    sizes.push_back(data.pieceCount());
    double area = 0;
    int sampled = 0, matching = 0;
    for (int i = 0; i < data.pieceCount(); ++i) {
        const PolyData::Piece piece = PolyData::ParsePath(data.path[i]);
        const std::string* colour = data.FindColor(piece.colorKey);
        ASSERT_NE(colour, nullptr) << "piece " << i + 1 << " has unknown colour key " << piece.colorKey;
        const std::optional<glm::vec4> rgba = PolyColor::ParseHtml(*colour);
        ASSERT_TRUE(rgba.has_value()) << *colour;
        std::vector<lowpoly::DPoint> outline;
        for (const glm::vec2& p : piece.points) {
            ASSERT_TRUE(p.x >= 0 && p.y >= 0 && p.x <= data.size[0] && p.y <= data.size[1]);
            outline.push_back({p.x, p.y});
        }
        ASSERT_TRUE(lowpoly::PolygonCheck::IsSimple(outline))
            << "piece " << i + 1 << ": " << lowpoly::PolygonCheck::Problem(outline);
        const double pieceArea = std::abs(lowpoly::PolygonCheck::SignedArea(outline));
        area += pieceArea;
        const Fill fill = BuildFill(piece.points);
        ASSERT_NEAR(fill.area, pieceArea, 1e-3 * std::max(1.0, pieceArea)) << "piece " << i + 1 << " fill";
        // The thumbnail's square is the picture's own (as the board's snapshot is).
        const int tx = static_cast<int>(fill.inside.x), ty = static_cast<int>(fill.inside.y);
        if (fill.clearance >= 3 && tx >= 0 && tx < 512 && ty >= 0 && ty < 512) {
            ++sampled;
            const int grey = static_cast<int>(std::lround(PolyColor::ToGray(*rgba, 1).r * 255));
            if (std::abs(thumbnail.Pixel(tx, ty)[0] - grey) <= 2) ++matching;
        }
    }
    // No two pieces overlap: a piece laid over another, or an outline around a hole, covers
    // hundreds of pixels twice.
    const Coverage coverage = CoverPixels(data);
    EXPECT_LE(coverage.twice, 4) << "of " << coverage.covered << " covered pixels";

    if (drawing) {
        // A drawing stands on the board's paper: its pieces cover less than the square, and
        // there are about as many as the manifest asked for.
        EXPECT_LT(area, static_cast<double>(data.size[0]) * data.size[1]);
        const int asked = std::stoi(made[5]);
        EXPECT_GE(data.pieceCount(), asked * 4 / 5);
        EXPECT_LE(data.pieceCount(), asked * 3 / 2);
        EXPECT_LE(data.pieceCount(), 600);
    } else {
        // The pieces cover the whole picture: nothing is left blank on the board.
        EXPECT_NEAR(area, static_cast<double>(data.size[0]) * data.size[1], 1e-6);
    }
    // A thumbnail made from an older version of the picture, or framed
    // differently, shows other greys at the pieces' inner points.
    // (A drawing's outlines and stripes make narrow pieces: a fifth of them is enough.)
    EXPECT_GT(sampled * (drawing ? 5 : 2), data.pieceCount()) << "too few pieces wide enough to sample";
    EXPECT_EQ(matching, sampled) << "grey thumbnail does not show this picture";
}

TEST(ShippedContent, EveryPictureBuildsEveryPieceAndHasItsGreyThumbnail) {
    const std::set<std::string> names = LevelNames();
    ASSERT_FALSE(names.empty());
    const auto manifest = ManifestRows();
    std::vector<int> sizes;
    for (const std::string& name : names) {
        const auto row = manifest.find(name);
        CheckPicture(name, row == manifest.end() ? std::vector<std::string>{} : row->second, sizes);
    }
    ASSERT_FALSE(sizes.empty());
    // Sizes for everyone: a few small and large pictures, most of them in between.
    const long between = std::count_if(sizes.begin(), sizes.end(), [](int n) { return n >= 100 && n <= 400; });
    EXPECT_GT(between * 2, static_cast<long>(sizes.size()));
    EXPECT_LE(*std::max_element(sizes.begin(), sizes.end()), 1500);
}

TEST(ShippedContent, EveryCatalogueRowNamesAPictureThatExists) {
    const std::set<std::string> levels = LevelNames();
    std::set<std::string> listed;
    std::map<std::string, std::set<std::string>> idsOf;
    for (const std::string kind : {"pictures", "operations", "daily", "levelpics"}) {
        const Rows rows = ReadKind(kind);
        for (const auto& row : rows) {
            ASSERT_EQ(row.size(), 9u) << kind << " row " << row[0];
            EXPECT_TRUE(levels.count(row[0])) << kind << " names missing picture " << row[0];
            idsOf[kind].insert(row[0]);
            listed.insert(row[0]);
        }
    }
    // No picture ships that no list can reach.
    for (const std::string& name : levels) EXPECT_TRUE(listed.count(name)) << name << " is in no catalogue list";
    // Promoted pictures are pictures of the library too (the category queries join them).
    for (const std::string& id : idsOf["operations"]) EXPECT_TRUE(idsOf["pictures"].count(id)) << id;

    // Banner and stage buttons take the first interface sprite whose name
    // contains the row's button picture.
    std::vector<std::string> sprites;
    for (const auto& entry : fs::directory_iterator(AssetRoot() / "UI"))
        if (entry.path().extension() == ".png") sprites.push_back(entry.path().stem().string());
    auto hasSprite = [&](const std::string& part) {
        return !part.empty() && std::any_of(sprites.begin(), sprites.end(),
                                            [&](const std::string& s) { return s.find(part) != std::string::npos; });
    };

    const Rows banners = ReadKind("banners");
    for (const auto& row : banners) {
        ASSERT_EQ(row.size(), 9u);
        EXPECT_TRUE(fs::exists(AssetRoot() / "Textures" / (row[2] + ".png"))) << "banner picture " << row[2];
        EXPECT_TRUE(hasSprite(row[6])) << "banner button " << row[6];
        // A Christmas banner opens the level map; any other opens the topic library of promoted pictures.
        const auto& targets = row[3].find("Christmas") != std::string::npos ? idsOf["levelpics"] : idsOf["operations"];
        for (const std::string& id : SplitBar(row[7])) EXPECT_TRUE(targets.count(id)) << row[3] << ": " << id;
    }
    const Rows stages = ReadKind("gamelevels");
    for (const auto& row : stages) {
        ASSERT_EQ(row.size(), 9u);
        EXPECT_TRUE(fs::exists(AssetRoot() / "Textures" / (row[2] + ".png"))) << row[2];
        const lowpoly::RgbImage grey = LoadPng(AssetRoot() / "Textures" / (row[2] + "_gray.png"));
        EXPECT_TRUE(!grey.empty() && grey.IsGray()) << row[2] << "_gray";
        EXPECT_TRUE(hasSprite(row[6])) << "stage button " << row[6];
        for (const std::string& id : SplitBar(row[7])) EXPECT_TRUE(idsOf["levelpics"].count(id)) << row[3] << ": " << id;
    }
}

TEST(ShippedContent, TheCatalogueOffersEnoughToPlay) {
    const Rows pictures = ReadKind("pictures");
    EXPECT_GE(std::count_if(pictures.begin(), pictures.end(), [](const auto& r) { return r[8] == "0"; }), 40);
    // The drawings, theme by theme, each theme a category of its own, the photos one more.
    const auto manifest = ManifestRows();
    std::map<std::string, int> drawingsIn;
    for (const auto& row : pictures) {
        const auto made = manifest.find(row[0]);
        if (made == manifest.end() || made->second[2] != kDrawings) continue;
        for (const std::string& category : SplitBar(row[3]))
            if (category != "popular") ++drawingsIn[category];
    }
    int drawings = 0;
    for (const auto& [category, count] : drawingsIn) drawings += count;
    EXPECT_GE(drawings, 600);
    EXPECT_GE(drawingsIn.size(), 8u);
    EXPECT_EQ(drawingsIn.count("photos"), 0u);
    std::set<std::string> categories;
    for (const auto& row : ReadKind("catalogs")) categories.insert(row[0]);
    for (const auto& [category, count] : drawingsIn) EXPECT_TRUE(categories.count(category)) << category;
    EXPECT_TRUE(categories.count("photos"));

    const Rows daily = ReadKind("daily");
    EXPECT_GE(daily.size(), 366u);  // a year of days, a leap year too, before any picture comes round again
    std::set<std::string> dailyPictures;
    for (const auto& row : daily) {
        EXPECT_EQ(row[8], "0") << row[0];  // the daily feed reads day 0 only
        EXPECT_TRUE(dailyPictures.insert(row[0]).second) << row[0] << " comes twice in the daily feed";
    }

    const Rows stages = ReadKind("gamelevels");
    ASSERT_EQ(stages.size(), 6u);
    for (const auto& row : stages) EXPECT_EQ(SplitBar(row[7]).size(), 12u) << row[3];

    // The Christmas and classic banners, and a topic banner of flowers and of every theme.
    const Rows banners = ReadKind("banners");
    ASSERT_EQ(banners.size(), 3u + drawingsIn.size());
    int christmas = 0, classic = 0, topic = 0;
    for (const auto& row : banners) {
        if (row[3].find("Christmas") != std::string::npos) ++christmas;
        else if (row[3] == "Classic Puzzles") ++classic;
        else if (row[1].find("topic") != std::string::npos) ++topic;
    }
    EXPECT_EQ(christmas, 1);
    EXPECT_EQ(classic, 1);
    EXPECT_EQ(topic, 1 + static_cast<int>(drawingsIn.size()));
}

// A newcomer's first screen of the library: pictures of 100 to 400 pieces (big enough to look
// like something, small enough to finish), highest priority first as the library lists them.
TEST(ShippedContent, TheLibraryOpensOnPicturesOfAHundredToFourHundredPieces) {
    Rows pictures = ReadKind("pictures");
    std::erase_if(pictures, [](const auto& r) { return r[5] != "1" || r[8] != "0"; });
    std::stable_sort(pictures.begin(), pictures.end(), [](const auto& a, const auto& b) {
        return std::stoi(a[1]) != std::stoi(b[1]) ? std::stoi(a[1]) > std::stoi(b[1]) : a[6] > b[6];
    });
    ASSERT_GE(pictures.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        const std::string& id = pictures[i][0];
        const PolyData data = PolyData::FromJson(ReadFile(AssetRoot() / "Level" / "json" / (id + ".json")));
        EXPECT_GE(data.pieceCount(), 100) << "place " << i << ": " << id;
        EXPECT_LE(data.pieceCount(), 400) << "place " << i << ": " << id;
    }
}

// The store and rating links are built from these; a placeholder identifier would send players
// to somebody else's page.
TEST(ShippedContent, TheSettingsNameTheGamesOwnStorePage) {
    const auto settings = nlohmann::json::parse(ReadFile(AssetRoot() / "settings.json"));
    const std::string id = settings.value("bundleIdentifier", ""), store = settings.value("storeUrl", "");
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(id.find("example"), std::string::npos) << id;
    EXPECT_EQ(store.rfind("market://", 0), 0u) << store;
}

// Every shipped picture, banner and group picture comes from a source listed
// with its licence: the picture's row in the licence table names both the
// source file and the picture.
TEST(ShippedContent, EverySourceHasItsLicenceRecorded) {
    const fs::path root = AssetRoot().parent_path();
    // The drawings' rows are in the table the licence file points to.
    const std::string licences = ReadFile(AssetRoot() / "LICENSES.md") +
                                 ReadFile(root / "tools" / "drawings" / "content" / "SOURCES.md");
    std::vector<std::string> rows;
    std::stringstream lines(licences);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("| `", 0) == 0) rows.push_back(line);
    const std::string manifest = ReadFile(root / "tools" / "lowpoly" / "content" / "manifest.tsv");
    ASSERT_FALSE(manifest.empty());
    std::stringstream entries(manifest);
    std::set<std::string> made;
    for (std::string line; std::getline(entries, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::stringstream fields(line);
        for (std::string field; std::getline(fields, field, '\t');) f.push_back(field);
        ASSERT_GE(f.size(), 4u) << line;
        const std::string& id = f[0];
        // The file as the table names it: Plasma wallpapers by folder and file.
        const fs::path source(f[3]);
        std::string file = source.filename().string();
        if (f[3].find("/wallpapers/") != std::string::npos)
            file = source.parent_path().parent_path().parent_path().filename().string() + "/" + file;
        const bool listed = std::any_of(rows.begin(), rows.end(), [&](const std::string& row) {
            if (row.find("`" + file + "` (" + f[2] + " ") == std::string::npos) return false;
            const std::string used = row.substr(row.rfind('|', row.size() - 2));
            std::stringstream names(used.substr(1, used.size() - 2));
            for (std::string name; std::getline(names, name, ',');) {
                name.erase(0, name.find_first_not_of(' '));
                name.erase(name.find_last_not_of(' ') + 1);
                if (name == id) return true;
            }
            return false;
        });
        EXPECT_TRUE(listed) << id << " from " << f[2] << " " << file << " has no licence row";
        made.insert(id);
    }
    // No level ships that the manifest does not make (and so lists no source for).
    for (const std::string& name : LevelNames()) EXPECT_TRUE(made.count(name)) << name << " is not in the manifest";
}

}  // namespace
