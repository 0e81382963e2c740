#include "catalog/CatalogInstaller.h"

#include <SQLiteCpp/Backup.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "catalog/DataCsvReader.h"
#include "engine/core/Log.h"
#include "engine/io/Assets.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"

namespace fs = std::filesystem;

namespace {

// The folder is there but takes nothing now: a full disk, or a folder the game may not write.
bool TakesNothingNow(const std::error_code& code) {
    if (code.category() != std::generic_category() && code.category() != std::system_category()) return false;
    const int e = code.value();
    return e == ENOSPC || e == EDQUOT || e == EFBIG || e == EROFS || e == EACCES || e == EPERM;
}

// The shipped catalogue copied into memory: a run on a folder that takes nothing still lists
// every picture, and imports only last for the run.
std::unique_ptr<CatalogDb> InMemoryCopy(const std::string& shippedPath) {
    auto db = std::make_unique<CatalogDb>(":memory:");
    SQLite::Database shipped(shippedPath, SQLite::OPEN_READONLY);
    SQLite::Backup(db->database(), shipped).executeStep();
    return db;
}

}  // namespace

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
        // Garbled pages behind a sound header and schema only show when they are read: the quick
        // check reads every page once (the catalogue is small).
        SQLite::Statement pages(db, "PRAGMA quick_check");
        if (!pages.executeStep() || pages.getColumn(0).getString() != "ok") return -1;
        return st.executeStep() ? st.getColumn(0).getInt() : 0;
    } catch (const std::exception&) {
        return -1;
    }
}

void CatalogInstaller::Install(const std::string& shippedPath, const std::string& dataDir) {
    const fs::path copy = fs::path(dataDir) / kFileName;
    // Copy beside the target, then rename over it: a crash leaves the old or the new file, and a
    // copy that fails (a full or read-only folder) leaves nothing behind.
    const fs::path temp = copy.string() + ".new";
    std::error_code ignored;
    try {
        fs::create_directories(dataDir);
        fs::copy_file(shippedPath, temp, fs::copy_options::overwrite_existing);
        // A journal left by the old copy must never be applied to the new one.
        for (const char* tail : {"-journal", "-wal", "-shm"}) fs::remove(copy.string() + tail, ignored);
        fs::rename(temp, copy);
    } catch (const fs::filesystem_error& e) {
        fs::remove(temp, ignored);
        throw InstallError("cannot install the catalogue into " + dataDir + ": " + e.code().message(), e.code());
    }
    // The rows imported from the CSV folder went with the old copy: the files still there are
    // imported again.
    if (!engine::Prefs::HasKey(DataCsvReader::kInsertedCsvName) && !engine::Prefs::HasKey(DataCsvReader::kCsvProgress))
        return;
    engine::Prefs::DeleteKey(DataCsvReader::kInsertedCsvName);
    engine::Prefs::DeleteKey(DataCsvReader::kCsvProgress);
    try {
        engine::Prefs::Save();
    } catch (const std::exception&) {
        // The store keeps the change pending and writes it out later.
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
            try {
                Install(shippedPath, dataDir);
            } catch (const InstallError& e) {
                if (!TakesNothingNow(e.code)) throw;
                // The data folder takes nothing now (a full disk): play on with the copy there
                // is, else with the shipped catalogue in memory, and install it on a later start.
                if (current >= 0) {
                    engine::Log::Warning(std::string("mosalo: ") + e.what() + "; the catalogue already there is used");
                } else {
                    engine::Log::Warning(std::string("mosalo: ") + e.what() + "; the catalogue is kept in memory for this run");
                    return InMemoryCopy(shippedPath);
                }
            }
        }
    } else {
        engine::Log::Warning("mosalo: no shipped catalogue found; using " + copy.string() + " as it is");
        fs::create_directories(dataDir);
    }
    auto db = std::make_unique<CatalogDb>(copy.string());
    if (!shippedPath.empty()) {
        // Damage found later, by any statement, puts the shipped catalogue back at once.
        db->SetDamageHandler([shippedPath, dataDir](CatalogDb& damaged) {
            engine::Log::Error("mosalo: catalogue " + damaged.path() + " is damaged; installing the shipped one again");
            damaged.Close();
            Install(shippedPath, dataDir);
            damaged.Reopen();
        });
    }
    return db;
}

std::unique_ptr<CatalogDb> CatalogInstaller::Open() {
    return Open(ShippedPath(), engine::Paths::persistentDataPath());
}
