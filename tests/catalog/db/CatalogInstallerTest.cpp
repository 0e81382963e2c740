// First-start copy of the shipped catalogue and the version rule for replacing an older copy.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "catalog/CatalogInstaller.h"
#include "catalog/DataCategory.h"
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
