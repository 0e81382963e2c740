// The catalogue built from assets/CSV at build time holds exactly what the CSV files say.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "catalog/CatalogInstaller.h"
#include "catalog/DataCsvReader.h"
#include "catalog/DataPics.h"

namespace {

namespace fs = std::filesystem;

// Compares the built catalogue database with the CSV sources it came from. Keys collects the first
// field of the data lines on the file side, Column collects one id column on the database side,
// and the test compares the two as sets for each table.
fs::path CsvFolder() { return fs::path(POLY_ASSET_DIR_SOURCE) / "CSV"; }

// Distinct first fields of the data lines of every file whose name starts with `kind`.
std::set<std::string> Keys(const std::string& kind) {
    std::set<std::string> keys;
    for (const auto& e : fs::directory_iterator(CsvFolder())) {
        const std::string name = e.path().filename().string();
        // rfind with position 0 matches only at the start, so "pictures" takes pictures_x.csv but
        // not new_pictures.csv.
        if (name.rfind(kind, 0) != 0 || e.path().extension() != ".csv") continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        auto lines = DataCsvReader::SplitLines(text.str());
        for (size_t i = 1; i < lines.size(); ++i)
            if (!lines[i].empty()) keys.insert(DataCsvReader::SplitFields(lines[i])[0]);
    }
    return keys;
}

template <class R>
std::set<std::string> Column(CatalogDb& db, const char* sql) {
    std::set<std::string> out;
    for (auto& r : db.Query<R>(sql)) out.insert(r.pic_id);
    return out;
}

// A minimal row type for queries: each SELECT must name its id column k, whatever the table calls
// it.
struct Key {
    std::string pic_id;
    static const SqlTable<Key>& Table() {
        static const SqlTable<Key> t{"", {{"k", &Key::pic_id}}};
        return t;
    }
};

TEST(ShippedCatalogTest, BuiltFromTheCsvFilesWithTheirVersion) {
    const std::string shipped = CatalogInstaller::ShippedPath();
    ASSERT_FALSE(shipped.empty()) << "the build did not produce the catalogue";
    CatalogDb db(shipped, false);

    std::ifstream versionFile(CsvFolder() / "catalog_version.txt");
    // If the version file cannot be read this stays 0, and the comparison is then made against 0.
    int version = 0;
    versionFile >> version;
    EXPECT_EQ(db.UserVersion(), version);

    const std::pair<const char*, const char*> tables[] = {
        {"catalogs", "SELECT name AS k FROM DataCategory"},     {"pictures", "SELECT pic_id AS k FROM DataPics"},
        {"operations", "SELECT pic_id AS k FROM DataPromo"},    {"banners", "SELECT banner_id AS k FROM DataBanner"},
        {"daily", "SELECT pic_id AS k FROM DataDailyPics"},     {"gamelevels", "SELECT level_id AS k FROM DataGameLevels"},
        {"levelpics", "SELECT pic_id AS k FROM DataLevels"}};
    // Set equality catches both missing and surplus ids, but not an id that occurs twice.
    for (const auto& [kind, sql] : tables) EXPECT_EQ(Column<Key>(db, sql), Keys(kind)) << kind;
    // Without any picture files both sides above could be empty and still match.
    EXPECT_FALSE(Keys("pictures").empty());
}

}  // namespace
