// Checks the content that ships with the game: every picture can be played,
// every thumbnail exists, and every catalogue row points at something real.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "catalog/DataCsvReader.h"
#include "lowpoly/PolygonCheck.h"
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

bool IsPng(const fs::path& path, int width, int height) {
    if (!fs::exists(path)) return false;
    const std::string bytes = ReadFile(path);
    const lowpoly::RgbImage image = lowpoly::RgbImage::Decode(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    return image.width() == width && image.height() == height;
}

// One picture: parses, every piece has a known colour and a simple outline
// inside the picture, the pieces cover the picture, and the grey thumbnail is
// there. A failure ends the check of this picture only.
void CheckPicture(const std::string& name, std::vector<int>& sizes) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(IsPng(AssetRoot() / "Textures" / "gray" / (name + ".png"), 512, 512)) << "grey thumbnail";
    const PolyData data = PolyData::FromJson(ReadFile(AssetRoot() / "Level" / "json" / (name + ".json")));
    ASSERT_GE(data.pieceCount(), 30);
    ASSERT_LE(data.pieceCount(), 3000);
    ASSERT_EQ(data.size.size(), 2u);
    sizes.push_back(data.pieceCount());
    double area = 0;
    for (int i = 0; i < data.pieceCount(); ++i) {
        const PolyData::Piece piece = PolyData::ParsePath(data.path[i]);
        const std::string* colour = data.FindColor(piece.colorKey);
        ASSERT_NE(colour, nullptr) << "piece " << i + 1 << " has unknown colour key " << piece.colorKey;
        ASSERT_TRUE(PolyColor::ParseHtml(*colour).has_value()) << *colour;
        std::vector<lowpoly::DPoint> outline;
        for (const glm::vec2& p : piece.points) {
            ASSERT_TRUE(p.x >= 0 && p.y >= 0 && p.x <= data.size[0] && p.y <= data.size[1]);
            outline.push_back({p.x, p.y});
        }
        ASSERT_TRUE(lowpoly::PolygonCheck::IsSimple(outline))
            << "piece " << i + 1 << ": " << lowpoly::PolygonCheck::Problem(outline);
        area += std::abs(lowpoly::PolygonCheck::SignedArea(outline));
    }
    // The pieces cover the whole picture: nothing is left blank on the board.
    EXPECT_NEAR(area, static_cast<double>(data.size[0]) * data.size[1], 1e-6);
}

TEST(ShippedContent, EveryPictureBuildsEveryPieceAndHasItsGreyThumbnail) {
    const std::set<std::string> names = LevelNames();
    ASSERT_FALSE(names.empty());
    std::vector<int> sizes;
    for (const std::string& name : names) CheckPicture(name, sizes);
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

    const Rows banners = ReadKind("banners");
    for (const auto& row : banners) {
        ASSERT_EQ(row.size(), 9u);
        EXPECT_TRUE(fs::exists(AssetRoot() / "Textures" / (row[2] + ".png"))) << "banner picture " << row[2];
        // A Christmas banner opens the level map; any other opens the topic library of promoted pictures.
        const auto& targets = row[3].find("Christmas") != std::string::npos ? idsOf["levelpics"] : idsOf["operations"];
        for (const std::string& id : SplitBar(row[7])) EXPECT_TRUE(targets.count(id)) << row[3] << ": " << id;
    }
    const Rows stages = ReadKind("gamelevels");
    for (const auto& row : stages) {
        ASSERT_EQ(row.size(), 9u);
        EXPECT_TRUE(fs::exists(AssetRoot() / "Textures" / (row[2] + ".png"))) << row[2];
        EXPECT_TRUE(fs::exists(AssetRoot() / "Textures" / (row[2] + "_gray.png"))) << row[2];
        for (const std::string& id : SplitBar(row[7])) EXPECT_TRUE(idsOf["levelpics"].count(id)) << row[3] << ": " << id;
    }
}

TEST(ShippedContent, TheCatalogueOffersEnoughToPlay) {
    const Rows pictures = ReadKind("pictures");
    EXPECT_GE(std::count_if(pictures.begin(), pictures.end(), [](const auto& r) { return r[8] == "0"; }), 40);
    const Rows daily = ReadKind("daily");
    EXPECT_GE(daily.size(), 90u);
    for (const auto& row : daily) EXPECT_EQ(row[8], "0") << row[0];  // the daily feed reads day 0 only

    const Rows stages = ReadKind("gamelevels");
    ASSERT_EQ(stages.size(), 3u);
    for (const auto& row : stages) EXPECT_EQ(SplitBar(row[7]).size(), 12u) << row[3];

    const Rows banners = ReadKind("banners");
    ASSERT_EQ(banners.size(), 3u);
    int christmas = 0, classic = 0, topic = 0;
    for (const auto& row : banners) {
        if (row[3].find("Christmas") != std::string::npos) ++christmas;
        else if (row[3] == "Classic Puzzles") ++classic;
        else if (row[1].find("topic") != std::string::npos) ++topic;
    }
    EXPECT_EQ(christmas, 1);
    EXPECT_EQ(classic, 1);
    EXPECT_EQ(topic, 1);
}

}  // namespace
