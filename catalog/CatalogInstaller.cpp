#include "catalog/CatalogInstaller.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/io/Assets.h"
#include "engine/io/Paths.h"

namespace fs = std::filesystem;

std::string CatalogInstaller::ShippedPath() {
    std::string path = engine::Assets::ResolvePath(kShippedAsset, {".db"});
    if (!path.empty()) return path;
#ifdef POLY_CATALOG_DB_BUILD
    // Running from the build tree: the catalogue is built there, not in the source assets.
    if (fs::is_regular_file(POLY_CATALOG_DB_BUILD)) return POLY_CATALOG_DB_BUILD;
#endif
    return {};
}

int CatalogInstaller::VersionOf(const std::string& path, bool writable) {
    try {
        // The copy is opened writable so that SQLite can roll back a journal left by a crash.
        SQLite::Database db(path, writable ? SQLite::OPEN_READWRITE : SQLite::OPEN_READONLY);
        SQLite::Statement st(db, "PRAGMA user_version");
        // A file that is not a database fails here, on its first read.
        SQLite::Statement check(db, "SELECT count(*) FROM sqlite_master");
        check.executeStep();
        return st.executeStep() ? st.getColumn(0).getInt() : 0;
    } catch (const std::exception&) {
        return -1;
    }
}

std::unique_ptr<CatalogDb> CatalogInstaller::Open(const std::string& shippedPath, const std::string& dataDir) {
    const fs::path copy = fs::path(dataDir) / kFileName;
    if (!shippedPath.empty()) {
        const int shipped = VersionOf(shippedPath);
        const bool have = fs::exists(copy);
        const int current = have ? VersionOf(copy.string(), true) : -1;
        if (shipped < 0) {
            engine::Log::Error("mosalo: shipped catalogue cannot be read: " + shippedPath);
        } else if (!have || shipped > current) {
            engine::Log::Info("mosalo: installing catalogue version " + std::to_string(shipped) +
                              (have ? " over version " + std::to_string(current) : std::string()));
            fs::create_directories(dataDir);
            // Copy beside the target, then rename over it: a crash leaves the old or the new file.
            const fs::path temp = copy.string() + ".new";
            fs::copy_file(shippedPath, temp, fs::copy_options::overwrite_existing);
            // A journal left by the old copy must never be applied to the new one.
            std::error_code ignored;
            for (const char* tail : {"-journal", "-wal", "-shm"}) fs::remove(copy.string() + tail, ignored);
            fs::rename(temp, copy);
        }
    } else {
        engine::Log::Warning("mosalo: no shipped catalogue found; using " + copy.string() + " as it is");
        fs::create_directories(dataDir);
    }
    return std::make_unique<CatalogDb>(copy.string());
}

std::unique_ptr<CatalogDb> CatalogInstaller::Open() {
    return Open(ShippedPath(), engine::Paths::persistentDataPath());
}
