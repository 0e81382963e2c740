// The mapping layer on its own: cached statements, all-or-nothing lists, writes kept on error.
#include <gtest/gtest.h>

#include <filesystem>

#include "catalog/CatalogDb.h"
#include "catalog/DataCategory.h"

namespace {

// Runs the mapping layer against a real SQLite file, since rollback, commit and closing only show
// there. SetUp makes a new folder for each test and opens a database with an empty DataCategory
// table. The tests then write through the open connection and judge the outcome by reading rows
// back, in one case through a second connection to the same file.
class CatalogDbTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the generated name over the X's, so this has to be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/catalog-db-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        db = std::make_unique<CatalogDb>((dir / "t.db").string());
        db->CreateTable<DataCategory>();
    }
    void TearDown() override {
        // The connection is closed before its folder is deleted; a test that has already reset db
        // loses nothing here.
        db.reset();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::unique_ptr<CatalogDb> db;
};

TEST_F(CatalogDbTest, CachedStatementsRebindEveryCall) {
    db->InsertAll<DataCategory>({{"a", 1, 1}, {"b", 2, 0}, {"c", 3, 1}});
    // Going back to 1 after 0 would expose a value left bound from the call before: 1 matches a
    // and c, 0 only b.
    for (int show : {1, 0, 1}) {
        auto rows = db->Query<DataCategory>("SELECT * FROM DataCategory WHERE show = ? ORDER BY name", show);
        ASSERT_EQ(rows.size(), show ? 2u : 1u);
        EXPECT_EQ(rows[0].name, show ? "a" : "b");
    }
}

TEST_F(CatalogDbTest, InsertAllIsAllOrNothing) {
    db->InsertAll<DataCategory>({{"a", 1, 1}});
    // The valid row b comes first, so a count of 1 afterwards shows that it was rolled back
    // together with the failing a.
    EXPECT_THROW(db->InsertAll<DataCategory>({{"b", 1, 1}, {"a", 2, 2}}), SQLite::Exception);  // duplicate key
    EXPECT_EQ(db->Query<DataCategory>("SELECT * FROM DataCategory").size(), 1u);
    // No transaction is left open by the failure.
    db->InsertAll<DataCategory>({{"c", 1, 1}});
    EXPECT_EQ(db->Query<DataCategory>("SELECT * FROM DataCategory").size(), 2u);
}

TEST_F(CatalogDbTest, KeepingWritesKeepsWorkDoneBeforeAnError) {
    EXPECT_THROW(db->KeepingWrites([&] {
        db->Execute("INSERT INTO DataCategory (name, priority, show) VALUES (?, ?, ?)", "a", 1, 1);
        throw std::runtime_error("bad row");
    }),
                 std::runtime_error);
    db.reset();  // closing proves the write was committed, not left in an open transaction
    CatalogDb again((dir / "t.db").string());
    EXPECT_EQ(again.Query<DataCategory>("SELECT * FROM DataCategory").size(), 1u);
}

TEST_F(CatalogDbTest, UserVersionAndClose) {
    EXPECT_EQ(db->UserVersion(), 0);
    db->SetUserVersion(42);
    EXPECT_EQ(db->UserVersion(), 42);
    db->Close();
    EXPECT_FALSE(db->isOpen());
    EXPECT_THROW(db->Query<DataCategory>("SELECT * FROM DataCategory"), std::logic_error);
}

}  // namespace
