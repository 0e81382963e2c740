// Builds the catalogue database that ships with the game from the CSV files of a folder, through
// the same insert operations the game uses for imports.
//
//   catalog-build --csv assets/CSV --out build/assets/Catalog/catalog.db
//
// Each file's name starts with its kind: catalogs, pictures, operations, banners, daily,
// gamelevels or levelpics (for instance "pictures_2019.csv"); the first line is a header.
// catalog_version.txt in the same folder holds the catalogue version, stored as user_version.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "catalog/CatalogDb.h"
#include "catalog/DataCsvReader.h"
#include "catalog/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace fs = std::filesystem;

namespace {

using Rows = DataManager::Rows;

const std::vector<std::string> kKinds = {"catalogs", "pictures", "operations", "banners",
                                         "daily",    "gamelevels", "levelpics"};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

Rows ReadRows(const fs::path& path) {
    Rows rows;
    auto lines = DataCsvReader::SplitLines(ReadFile(path));
    for (size_t i = 1; i < lines.size(); ++i)
        if (!lines[i].empty()) rows.push_back(DataCsvReader::SplitFields(lines[i]));
    return rows;
}

int ReadVersion(const fs::path& folder) {
    std::istringstream s(ReadFile(folder / "catalog_version.txt"));
    int version = 0;
    if (!(s >> version) || version < 1) throw std::runtime_error("catalog_version.txt must hold a number >= 1");
    return version;
}

int Usage() {
    std::fprintf(stderr, "usage: catalog-build --csv FOLDER --out FILE\n");
    return 2;
}

void Build(const fs::path& csv, const fs::path& out) {
    // Every file of a kind goes in one call: categories, banners and stages replace their table.
    std::map<std::string, Rows> byKind;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(csv))
        if (entry.is_regular_file() && entry.path().extension() == ".csv") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const std::string name = file.filename().string();
        auto kind = std::find_if(kKinds.begin(), kKinds.end(), [&](const std::string& k) { return name.rfind(k, 0) == 0; });
        if (kind == kKinds.end()) throw std::runtime_error(name + ": the name does not start with a catalogue kind");
        Rows rows = ReadRows(file);
        std::printf("catalog-build: %s: %zu rows\n", name.c_str(), rows.size());
        auto& all = byKind[*kind];
        all.insert(all.end(), rows.begin(), rows.end());
    }

    fs::create_directories(out.parent_path());
    const fs::path temp = out.string() + ".tmp";
    fs::remove(temp);
    auto* object = engine::GameObject::Create("DataManager");
    auto* dm = object->AddComponent<DataManager>();
    try {
        dm->Init(std::make_unique<CatalogDb>(temp.string()));
        dm->InsertCategoryDatas(byKind["catalogs"]);
        dm->InsertPicDatas(byKind["pictures"]);
        dm->InsertPromoDatas(byKind["operations"]);
        dm->InsertBannerDatas(byKind["banners"]);
        dm->InsertDailyDatas(byKind["daily"]);
        dm->InsertGameLevelsDatas(byKind["gamelevels"]);
        dm->InsertLevelsDatas(byKind["levelpics"]);
        dm->dbManager->SetUserVersion(ReadVersion(csv));
        dm->dbManager->Execute("VACUUM");
    } catch (...) {
        engine::DestroyImmediate(object);
        fs::remove(temp);
        throw;
    }
    engine::DestroyImmediate(object);
    fs::rename(temp, out);
}

}  // namespace

int main(int argc, char** argv) {
    fs::path csv, out;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--csv") csv = argv[i + 1];
        else if (a == "--out") out = argv[i + 1];
        else return Usage();
    }
    if (csv.empty() || out.empty() || argc % 2 == 0) return Usage();
    engine::Log::SetConsoleEnabled(false);
    try {
        Build(csv, out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "catalog-build: %s\n", e.what());
        return 1;
    }
    std::printf("catalog-build: wrote %s\n", out.string().c_str());
    return 0;
}
