#pragma once
// Start-up of the catalogue. The game ships a filled catalogue database (built from the CSV files
// under assets/CSV by tools/catalog-build); the game works on a copy in the data folder, so that
// imports can write to it.
//
// Version rule: the shipped file carries its catalogue version in PRAGMA user_version. The copy
// is made when the data folder has none, and replaced by the shipped file when the shipped
// version is higher than the copy's, or when the copy cannot be read as a database or is damaged
// (checked at open, and by every statement later on). A copy with
// the same or a higher version is kept as it is (with whatever the imports added to it).
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include "catalog/CatalogDb.h"

class CatalogInstaller {
public:
    // The copy's name in the data folder, and the shipped file's asset path (without extension).
    static constexpr const char* kFileName = "catalog.db";
    static constexpr const char* kShippedAsset = "Catalog/catalog";

    // The shipped catalogue: the asset folders first, then the one built in the build tree.
    // Empty when there is none.
    static std::string ShippedPath();

    // Brings <dataDir>/catalog.db up to date with `shippedPath` by the rule above and opens it.
    // With no shipped file, opens (or creates) the copy as it is.
    static std::unique_ptr<CatalogDb> Open(const std::string& shippedPath, const std::string& dataDir);
    // The same with the shipped file and the persistent data folder.
    static std::unique_ptr<CatalogDb> Open();

    // Why the shipped file could not be put in place, with the system's error.
    struct InstallError : std::runtime_error {
        InstallError(const std::string& what, std::error_code why) : std::runtime_error(what), code(why) {}
        std::error_code code;
    };
    // Puts the shipped file in place as <dataDir>/catalog.db and forgets which CSV files were
    // imported (their rows went with the old copy). Throws a clear error when the folder cannot
    // take it, leaving no partial file. Open itself plays on without the copy when the folder is
    // there but takes nothing now (a full disk, a read-only folder): with the copy already there,
    // else with the shipped catalogue in memory.
    static void Install(const std::string& shippedPath, const std::string& dataDir);

    // The catalogue version of a database file; -1 when it cannot be read as one or its pages
    // do not pass SQLite's quick check.
    static int VersionOf(const std::string& path, bool writable = false);
};
