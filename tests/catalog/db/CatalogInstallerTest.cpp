// First-start copy of the shipped catalogue and the version rule for replacing an older copy.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "catalog/CatalogInstaller.h"
#include "catalog/DataCategory.h"
#include "catalog/DataCsvReader.h"
#include "engine/io/Prefs.h"
#include "engine/io/Paths.h"
#include "support/TestApp.h"

namespace {

// Writes a catalogue holding one category named `marker`, stamped with `version`.
void MakeDb(const std::string& path, const std::string& marker, int version) {
    CatalogDb db(path);
    db.CreateTable<DataCategory>();
    db.InsertAll<DataCategory>({{marker, 1, 1}});
    db.SetUserVersion(version);
}

std::string Marker(CatalogDb& db) {
    auto rows = db.Query<DataCategory>("SELECT * FROM DataCategory");
    return rows.empty() ? "" : rows[0].name;
}

enum class Copy { None, Version2, Garbage };

struct InstallCase {
    const char* what;
    Copy copy;
    int shippedVersion;
    const char* expected;  // whose rows the opened catalogue holds
};

class CatalogInstallerTest : public ::testing::TestWithParam<InstallCase> {
protected:
    testsupport::TempDir temp;
    std::string shipped() const { return (temp.path() / "shipped.db").string(); }
    std::string dataDir() const { return (temp.path() / "data").string(); }
    std::string copy() const { return dataDir() + "/catalog.db"; }
};

TEST_P(CatalogInstallerTest, CopiesWhenMissingNewerOrUnreadable) {
    const auto& c = GetParam();
    MakeDb(shipped(), "shipped", c.shippedVersion);
    std::filesystem::create_directories(dataDir());
    if (c.copy == Copy::Version2) {
        MakeDb(copy(), "copy", 2);
        // Left over next to a copy that is about to be replaced, it must go with the old copy.
        if (c.shippedVersion > 2) std::ofstream(copy() + "-journal") << "stale journal of the old copy";
    } else if (c.copy == Copy::Garbage) {
        std::ofstream(copy()) << "this is not a database file, just text that is long enough to look like one";
    }
    auto db = CatalogInstaller::Open(shipped(), dataDir());
    EXPECT_EQ(db->path(), copy());
    EXPECT_EQ(Marker(*db), c.expected);
    EXPECT_EQ(db->UserVersion(), std::string(c.expected) == "shipped" ? c.shippedVersion : 2);
    if (std::string(c.expected) == "shipped") {
        EXPECT_FALSE(std::filesystem::exists(copy() + "-journal"));
    }
    // The shipped file itself is never written.
    EXPECT_EQ(CatalogInstaller::VersionOf(shipped()), c.shippedVersion);
}

INSTANTIATE_TEST_SUITE_P(Rule, CatalogInstallerTest,
                         ::testing::Values(InstallCase{"first_start", Copy::None, 1, "shipped"},
                                           InstallCase{"same_version_kept", Copy::Version2, 2, "copy"},
                                           InstallCase{"older_shipped_kept", Copy::Version2, 1, "copy"},
                                           InstallCase{"newer_shipped_replaces", Copy::Version2, 3, "shipped"},
                                           InstallCase{"unreadable_copy_replaced", Copy::Garbage, 1, "shipped"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(CatalogInstallerNoShipped, OpensOrCreatesTheCopyAsItIs) {
    testsupport::TempDir temp;
    const std::string dir = (temp.path() / "data").string();
    {
        auto db = CatalogInstaller::Open("", dir);
        db->CreateTable<DataCategory>();
        db->InsertAll<DataCategory>({{"mine", 1, 1}});
    }
    auto again = CatalogInstaller::Open("", dir);
    EXPECT_EQ(Marker(*again), "mine");
    EXPECT_EQ(CatalogInstaller::VersionOf((temp.path() / "missing.db").string()), -1);
}

}  // namespace

namespace {

TEST(CatalogInstallerAssets, ShippedFileInTheAssetFoldersComesFirst) {
    testsupport::TempDir temp;
    std::filesystem::create_directories(temp.path() / "Catalog");
    MakeDb((temp.path() / "Catalog" / "catalog.db").string(), "installed", 5);
    engine::Paths::SetAssetRoot(temp.str());
    const std::string found = CatalogInstaller::ShippedPath();
    engine::Paths::ResetForTests();
    EXPECT_EQ(std::filesystem::path(found), temp.path() / "Catalog" / "catalog.db");
}

}  // namespace

namespace {

// A version-2 catalogue spread over many pages, whose header and schema stay sound while its
// data pages are overwritten with noise.
void MakeBigDb(const std::string& path, const std::string& marker) {
    CatalogDb db(path);
    db.CreateTable<DataCategory>();
    std::vector<DataCategory> rows{{marker, 1, 1}};
    for (int i = 0; i < 3000; ++i) rows.push_back({"category_" + std::to_string(i), i, 1});
    db.InsertAll<DataCategory>(rows);
    db.SetUserVersion(2);
}

void GarblePages(const std::string& path) {
    const auto size = std::filesystem::file_size(path);
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    // Page 1 (header and schema) and page 2 (the table's root) stay; the leaves go.
    const std::string noise(size - 2 * 4096, '\x5a');
    f.seekp(2 * 4096);
    f.write(noise.data(), static_cast<std::streamsize>(noise.size()));
}

class CatalogDamageTest : public testsupport::EngineTest {
protected:
    testsupport::TempDir temp;
    std::string shipped() const { return (temp.path() / "shipped.db").string(); }
    std::string dataDir() const { return (temp.path() / "data").string(); }
    std::string copy() const { return dataDir() + "/catalog.db"; }
};

TEST_F(CatalogDamageTest, GarbledPagesAreFoundAtOpenAndTheShippedCatalogueComesBack) {
    MakeDb(shipped(), "shipped", 2);
    std::filesystem::create_directories(dataDir());
    MakeBigDb(copy(), "copy");
    GarblePages(copy());
    auto db = CatalogInstaller::Open(shipped(), dataDir());
    EXPECT_EQ(Marker(*db), "shipped");
}

TEST_F(CatalogDamageTest, DamageFoundByALaterQueryReinstallsAndTheQueryAnswers) {
    MakeDb(shipped(), "shipped", 2);
    std::filesystem::create_directories(dataDir());
    MakeBigDb(copy(), "copy");
    auto db = CatalogInstaller::Open(shipped(), dataDir());  // sound at open: kept
    GarblePages(copy());
    EXPECT_EQ(Marker(*db), "shipped");
    EXPECT_TRUE(log.ContainsSubstring("is damaged; installing the shipped one again"));
    EXPECT_EQ(CatalogInstaller::VersionOf(copy()), 2);
}

// A reinstall takes the imported rows with the old copy, so the list of imported files goes too.
TEST_F(CatalogDamageTest, ReinstallForgetsWhichCsvFilesWereImported) {
    engine::Prefs::ResetForTests();
    engine::Prefs::SetString(DataCsvReader::kInsertedCsvName, "[\"extra_pictures.csv\"]");
    MakeDb(shipped(), "shipped", 3);
    std::filesystem::create_directories(dataDir());
    MakeDb(copy(), "copy", 2);
    CatalogInstaller::Open(shipped(), dataDir());
    EXPECT_FALSE(engine::Prefs::HasKey(DataCsvReader::kInsertedCsvName));
    engine::Prefs::ResetForTests();
}

// A folder that cannot take the copy gives a clear error and leaves no partial file behind.
TEST_F(CatalogDamageTest, AFolderThatCannotTakeTheCopyFailsCleanly) {
    MakeDb(shipped(), "shipped", 1);
    // catalog.db is a folder with something in it: the copy is written, the rename fails.
    std::filesystem::create_directories(copy() + "/in-the-way");
    try {
        CatalogInstaller::Install(shipped(), dataDir());
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("cannot install the catalogue into " + dataDir()), std::string::npos)
            << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(copy() + ".new"));
    // A data folder path that runs through a file cannot even be made.
    std::ofstream(temp.path() / "file") << "x";
    EXPECT_THROW(CatalogInstaller::Install(shipped(), (temp.path() / "file" / "data").string()), std::runtime_error);
}

}  // namespace
